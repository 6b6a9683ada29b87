#pragma once

#include <functional>
#include <memory>
#include <string>

#include "login/LoginShell.h"
#include "platform/core/Holders.h"
#include "platform/window/Dialog.h"

class CacheMonitor;
class CLoginPopupDlg;

// What the login shell starts while it initialises, apart so that an owner or a test can
// say where the cache monitor lives and watch the installation.
struct LoginShellStartup {
    // Takes the cache monitor, which must run for the rest of the process. Without it
    // the monitor is kept until the process ends.
    std::function<void(std::unique_ptr<CacheMonitor>)> keepCacheMonitor;
    // The first-start installation; RunFirstStartInstall without it.
    std::function<void()> install;
};

// The login shell: the first window of a normal start, a borderless window that is its
// skin (PNG 319 with per-pixel alpha; transparent pixels pass clicks), dragged by any
// visible point, with the client's version drawn into it. The login form lies over it and
// follows it. It runs the first-start installation while it initialises, before anything
// shows, and ends only when the login form hands it the game URL; a close request asks
// whether to leave the client, and OK ends the process. Enter and Escape do nothing.
//
//     CDodiroLogin login;
//     login.DoModal();
//     std::string url = login.GetGameUrl();
class CDodiroLogin : public Dialog, public CLoginShell {
public:
    CDodiroLogin();
    explicit CDodiroLogin(LoginShellStartup startup);
    ~CDodiroLogin() override;

    // The game URL the login form stored; empty before a login has completed.
    std::string GetGameUrl() const { return m_gameUrl; }
    // A game URL handed over while the player is asked whether to leave waits for the
    // answer: Cancel goes on to the game.
    void EndLogin(const std::string& gameUrl) override;
    // One question at a time.
    void AskToLeave() override;

    // The login form; null before the shell has initialised.
    CLoginPopupDlg* LoginForm() const { return m_loginForm.get(); }

protected:
    void OnInitDialog() override;
    void OnPaint(cairo_t* cr) override;
    void OnSysCommand(int command) override;
    void OnOK() override {}
    void OnCancel() override {}
    // It moves itself, so that the form over it follows every step of a drag.
    HitTest OnHitTest(Point) override { return HitTest::DragsItself; }
    void OnWindowPosChanged() override;
    void OnScaleChanged() override;

private:
    // Decodes the skin for the window's scale, draws the version into it and cuts the
    // window to it.
    void DrawSkin();

    LoginShellStartup m_startup;
    std::string m_gameUrl;
    bool m_asking = false;
    std::string m_waitingGameUrl;
    CairoSurface m_skin;
    std::unique_ptr<CLoginPopupDlg> m_loginForm;
    int m_skinWidth = 0;
    int m_skinHeight = 0;
};
