#pragma once

#include "platform/window/Dialog.h"
#include "platform/window/DialogRegistry.h"

struct _GMainLoop;

// A dialog's modal run: a nested main loop while its owner is kept from input, and the
// result that ends it.
class Dialog::ModalLoop {
public:
    explicit ModalLoop(Dialog& dialog) : m_dialog(dialog) {}

    // A new run begins: nothing has ended it yet.
    void Reset();
    // Whether End came since Reset: a dialog may end in its own initialisation.
    bool Ended() const { return m_ended; }
    // What End was given last.
    int Result() const { return m_result; }
    // Shows the dialog and runs the main loop until End. The owner, when it is still there
    // and enabled, is disabled meanwhile; an owner that went during the run is not touched.
    void Run(DialogRegistry::Handle owner);
    // Records `result` and, during a run, hides the dialog and ends the run; false when no
    // run goes on.
    bool End(int result);

private:
    Dialog& m_dialog;
    _GMainLoop* m_loop = nullptr;  // while a run goes on
    int m_result = 0;
    bool m_ended = false;
};
