#pragma once

#include "platform/window/Dialog.h"
#include "platform/window/WindowStateLogic.h"

// What a dialog's window-state logic asks, done with the dialog's toolkit window.
class Dialog::StatePort : public WindowStatePort {
public:
    explicit StatePort(Dialog& dialog) : m_dialog(dialog) {}

    void Maximize() override;
    void Unmaximize() override;
    void Iconify() override;
    void Deiconify() override;
    void SetFullScreen(bool on) override;
    void Move(Point topLeft) override;
    void Resize(Size size) override;
    void FixSize(std::optional<Size> size) override;
    void RestoredByWindowManager() override;

private:
    Dialog& m_dialog;
};
