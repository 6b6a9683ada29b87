#pragma once

#include <functional>
#include <string>

#include "frame/FrameWindowPort.h"
#include "frame/GamePagePort.h"
#include "frame/SessionPort.h"
#include "frame/TrayAndKeysPort.h"
#include "platform/core/KeyMessage.h"
#include "platform/core/NativeWindow.h"

// What the frame's logic acts through, each part apart so that a test fakes only what it
// drives.
struct FramePorts {
    FrameWindowPort& window;
    GamePagePort& page;
    TrayAndKeysPort& trayAndKeys;
    SessionPort& session;
};

// The main frame's states and commands: its flags, its geometry, which buttons show, what
// the registered game window hears, and which command does what. It acts only through its
// ports, so that a test can drive every transition.
class FrameLogic {
public:
    // `title` is the window title that the exit confirmation names.
    FrameLogic(FramePorts ports, std::string title);

    // The last steps of the frame's initialisation: the restored placement centred, then
    // maximised to the work area.
    void OnInitDialog();

    void OnCommand(int id);
    void OnSysCommand(int command);
    void OnTimer(int id);
    // The client area has this size now.
    void OnSize(Size size);
    void OnLButtonDblClk();
    // Whether a press on the caption strip drags the frame: only when it is not zoomed.
    bool CaptionDrags() const;
    void OnActivate(bool active);
    void OnHotkey(int id);
    void OnTrayLeftButtonDown();
    void OnTrayRightButtonUp();
    // A window message addressed to the frame's window.
    void OnWindowMessage(long message, long wParam);
    // The game page entered (true) or left its own full screen.
    void OnPageFullScreen(bool entered);
    // True when the key was used here and goes nowhere else.
    bool PreTranslateMessage(const KeyMessage& key);

    void FitToWorkArea();
    void LayoutCaptionButtons();
    void ShowCaptionButtons(bool show);
    void EnterFullScreen();
    void LeaveFullScreen();

    bool IsFullScreen() const { return m_fullScreen; }
    bool IsMaximized() const { return m_maximized; }
    bool IsMinimized() const { return m_minimized; }
    NativeWindowId GameWindow() const { return m_gameWnd; }

private:
    enum class ExitKind { End, Restart };

    void SysCommand(int command) { OnSysCommand(command); }
    void Maximize();
    // Maximised to the work area as at the start and by a double click: the minimised flag
    // stays as it is.
    void MaximizeKeepingMinimized();
    void Restore(bool clearMinimized);
    // The full-screen steps that the button and F11 share.
    void FullScreenSteps();
    void ShowFrame(bool show);
    // The boss key's hiding: minimised instead where no tray shows the icon to come back by.
    void HideFromSight();
    void ToggleVisible();
    void ExitConfirmation(ExitKind kind);
    void SwitchServer();
    void Refresh();
    // Tells the game window to close and calls `then` once it has gone; at once without one.
    void CloseGameWindow(std::function<void()> then);
    void SendLayout(long wParam);
    void FitView();
    void ShowMaximizeButton(bool maximizeVisible);
    void InvalidateCaption();

    FrameWindowPort& m_window;
    GamePagePort& m_page;
    TrayAndKeysPort& m_trayAndKeys;
    SessionPort& m_session;
    std::string m_title;
    bool m_fullScreen = false;
    bool m_maximized = false;
    bool m_minimized = false;
    // Minimised by the boss key, muted until the player brings it back.
    bool m_minimizedFromSight = false;
    // Confirmed to end: the frame only finishes its way out, whatever else comes.
    bool m_leaving = false;
    bool m_cleaning = false;
    NativeWindowId m_gameWnd = 0;
};
