#pragma once

#include <memory>
#include <vector>

#include "login/FormPlacement.h"
#include "login/LoginShell.h"
#include "login/WebFormLogin.h"
#include "platform/core/Holders.h"
#include "platform/window/Dialog.h"
#include "uikit/TouchButton.h"

// The login form: a borderless window exactly over the login shell, 1476 x 684, whose own
// background is the colour key, so the player sees the shell's skin with the portal's
// login page set into it, and a minimise and a close button. The green takes no clicks:
// they reach the shell below. Everything else is a little see-through where a compositor
// can blend. The first navigation to a game URL ends the shell's modal run with it.
class CLoginPopupDlg : public Dialog {
public:
    // `parent` is the login shell when it is one; the form then follows it and ends it.
    explicit CLoginPopupDlg(Dialog* parent);
    ~CLoginPopupDlg() override;

    // Moves the form to the shell's top-left corner at its full size, and shows it.
    void PlaceOverShell();

    // The browser site; null before the form has a window.
    WebFormLogin* Site() const { return m_site.get(); }

protected:
    void DoDataExchange() override;
    void OnInitDialog() override;
    void OnPaint(cairo_t* cr) override;
    void OnCommand(int id) override;
    void OnSysCommand(int command) override;
    void OnOK() override {}
    void OnCancel() override {}
    bool PreTranslateMessage(const KeyMessage& key) override;
    void OnWindowPosChanged() override;
    void OnScaleChanged() override;

private:
    // The exit confirmation; OK ends the shell's run without a game URL.
    void LeaveIfConfirmed();
    void CheckGameUrl();
    // Decodes the background and the buttons' pictures for the window's scale and takes
    // their shape.
    void LoadPictures();
    // Cuts the window to what is not the colour key: the buttons, and the page once shown.
    void UpdateShape();

    Dialog* m_parent;
    CLoginShell* m_shell;
    CTouchButton m_minimizeButton;
    CTouchButton m_closeButton;
    CairoSurface m_background;
    // What of the pictures takes clicks and shows, in their pixels at m_pictureScale; the
    // page adds its place once shown.
    std::vector<Rect> m_pictureShape;
    int m_pictureScale = 1;
    std::unique_ptr<WebFormLogin> m_site;
    FormPlacement m_placement;
};
