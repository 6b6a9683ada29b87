/*
 * Holds DoModal in a nested main loop until End, called from a handler running inside it, stores
 * the result and quits.
 */
#include "platform/window/DialogModalLoop.h"

#include <gtk/gtk.h>

#include "platform/core/Holders.h"

void Dialog::ModalLoop::Reset() {
    m_ended = false;
    m_result = 0;
}

void Dialog::ModalLoop::Run(DialogRegistry::Handle owner) {
    Dialog* ownerNow = DialogRegistry::Find(owner);
    // Remembered so that an owner which was already disabled stays so after this run.
    bool disablesOwner = ownerNow != nullptr && ownerNow->IsWindowEnabled();
    if (disablesOwner) ownerNow->EnableWindow(false);
    MainLoopHolder loop(g_main_loop_new(nullptr, FALSE));
    m_loop = loop.get();
    DialogRegistry::SetActive(m_dialog);
    gtk_widget_show(m_dialog.m_window);
    g_main_loop_run(loop.get());
    m_loop = nullptr;
    if (disablesOwner) {
        if (Dialog* stillThere = DialogRegistry::Find(owner)) stillThere->EnableWindow(true);
    }
}

bool Dialog::ModalLoop::End(int result) {
    m_result = result;
    m_ended = true;
    // Null outside Run: the result stays for DoModal to read, and EndDialog hides the window.
    if (m_loop == nullptr) return false;
    if (m_dialog.m_window != nullptr) gtk_widget_hide(m_dialog.m_window);
    g_main_loop_quit(m_loop);
    return true;
}
