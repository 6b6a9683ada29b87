#include "frame/FrameLogic.h"

#include <functional>
#include <utility>

#include "cache/CacheCleaning.h"
#include "frame/CaptionLayout.h"
#include "frame/FrameCommands.h"
#include "frame/TrayMenu.h"
#include "gamepage/GameWndMessages.h"
#include "platform/window/DialogIds.h"

namespace {

Rect BelowCaption(const Rect& client) {
    return {client.x, client.y + kCaptionHeight, client.width, client.height - kCaptionHeight};
}

}  // namespace

FrameLogic::FrameLogic(FramePorts ports, std::string title)
    : m_window(ports.window),
      m_page(ports.page),
      m_trayAndKeys(ports.trayAndKeys),
      m_session(ports.session),
      m_title(std::move(title)) {}

void FrameLogic::OnInitDialog() {
    m_minimized = false;
    // Centred first: that is where the frame goes when it is restored.
    m_window.CenterWindow();
    MaximizeKeepingMinimized();
}

void FrameLogic::OnCommand(int id) {
    if (m_leaving) return;
    switch (id) {
        case ID_FRAME_MAXIMIZE:
            Maximize();
            break;
        case ID_FRAME_RESTORE:
            Restore(true);
            break;
        case ID_FRAME_MINIMIZE:
            m_minimized = true;
            SysCommand(SC_MINIMIZE);
            break;
        case ID_FRAME_FULLSCREEN:
            EnterFullScreen();
            break;
        case ID_FRAME_BOSSKEY:
            HideFromSight();
            break;
        case IDCANCEL:
            // The frame never closes on cancel; it only leaves full screen.
            if (m_fullScreen) {
                LeaveFullScreen();
                InvalidateCaption();
            }
            break;
        case ID_FRAME_CLOSE:
            ExitConfirmation(ExitKind::Restart);
            break;
        case kTrayCommandExit:
            ExitConfirmation(ExitKind::End);
            break;
        case ID_FRAME_SWITCH_SERVER:
            SwitchServer();
            break;
        case ID_FRAME_REFRESH:
            Refresh();
            break;
        case ID_FRAME_CLEAR_CACHE:
        case kTrayCommandClearCache:
            // One cleaning at a time: the one running covers what a second would do.
            if (m_cleaning) break;
            m_cleaning = true;
            m_session.StartCacheCleaning();
            break;
        case kCleaningFinished:
            m_cleaning = false;
            m_session.HideOverlay();
            break;
        case kTrayCommandShowHide:
            ToggleVisible();
            break;
        default:
            // IDOK (Enter that the page left) and the F5 accelerator do nothing.
            break;
    }
}

void FrameLogic::OnSysCommand(int command) {
    if (m_leaving) return;
    if (command == SC_CLOSE) {
        ExitConfirmation(ExitKind::End);
        // Closing the platform's way reaches the frame as the cancel command.
        OnCommand(IDCANCEL);
        return;
    }
    if (command == SC_RESTORE && m_maximized) m_window.SetTimer(kRefitTimer, kRefitDelayMs);
    // Back from the taskbar after the boss key: the game is heard again.
    if (command == SC_RESTORE && m_minimizedFromSight) {
        m_minimizedFromSight = false;
        m_page.SetViewMuted(false);
    }
    m_window.DefaultSysCommand(command);
}

void FrameLogic::OnTimer(int id) {
    if (id != kRefitTimer) return;
    FitToWorkArea();
    m_window.KillTimer(kRefitTimer);
}

void FrameLogic::OnSize(Size) {
    // The window system resizes after the request that caused it: the buttons follow the
    // new width here as well.
    LayoutCaptionButtons();
    FitView();
}

void FrameLogic::OnLButtonDblClk() {
    if (m_window.IsZoomed()) {
        Restore(false);
        return;
    }
    MaximizeKeepingMinimized();
}

void FrameLogic::MaximizeKeepingMinimized() {
    SysCommand(SC_MAXIMIZE);
    m_maximized = true;
    FitToWorkArea();
    LayoutCaptionButtons();
    ShowMaximizeButton(false);
    InvalidateCaption();
}

bool FrameLogic::CaptionDrags() const {
    return !m_window.IsZoomed();
}

void FrameLogic::OnActivate(bool active) {
    if (active)
        m_trayAndKeys.RegisterHotkeys();
    else
        m_trayAndKeys.UnregisterHotkeys();
}

void FrameLogic::OnHotkey(int id) {
    if (m_leaving) return;
    switch (id) {
        case kHotkeyRefresh:
            if (!m_window.IsForegroundWindow()) return;
            if (m_gameWnd != 0) m_page.SendGameWindowMessage(m_gameWnd, WM_GAMEWND_REFRESH, 0);
            m_page.RefreshView();
            break;
        case kHotkeyBossKey:
            if (m_minimized) {
                ShowFrame(true);
                if (m_maximized)
                    Maximize();
                else
                    Restore(true);
                m_window.SetForegroundWindow();
            } else {
                ToggleVisible();
            }
            break;
        case kHotkeyFullScreen:
            if (!m_window.IsForegroundWindow()) return;
            if (m_fullScreen)
                LeaveFullScreen();
            else
                FullScreenSteps();
            break;
        default:
            break;
    }
}

void FrameLogic::OnTrayLeftButtonDown() {
    if (m_leaving) return;
    ShowFrame(true);
    m_window.SetForegroundWindow();
}

void FrameLogic::OnTrayRightButtonUp() {
    if (m_leaving) return;
    m_window.SetForegroundWindow();
    m_trayAndKeys.ShowTrayMenu();
}

void FrameLogic::OnWindowMessage(long message, long wParam) {
    if (message != WM_GAMEWND_ATTACH) return;
    // Only a window inside the frame is ours to drive.
    auto window = static_cast<NativeWindowId>(static_cast<unsigned long>(wParam));
    if (m_page.IsOwnDescendant(window)) m_gameWnd = window;
}

void FrameLogic::OnPageFullScreen(bool entered) {
    if (entered && !m_fullScreen)
        FullScreenSteps();
    else if (!entered && m_fullScreen)
        LeaveFullScreen();
}

bool FrameLogic::PreTranslateMessage(const KeyMessage& key) {
    // Enter and Escape belong to the game page (games pause on Escape): the frame makes
    // nothing of them, not even when the page leaves them unused.
    if (key.key == VK_RETURN || key.key == VK_ESCAPE) {
        m_page.GiveKeyToPage();
        return true;
    }
    // The accelerator table: F5 gives a command that does nothing.
    if (key.key == VK_F5 && !key.control && !key.shift && !key.alt) {
        OnCommand(ID_ACCEL_F5);
        return true;
    }
    return false;
}

void FrameLogic::FitToWorkArea() {
    m_window.SetWindowPos(m_window.WorkArea());
    m_page.MoveView(BelowCaption(m_window.GetClientRect()));
    SendLayout(0);
    InvalidateCaption();
}

void FrameLogic::LayoutCaptionButtons() {
    int width = m_window.GetClientRect().width;
    for (const CaptionButton& button : kCaptionButtons)
        m_window.MoveButton(button.command, CaptionButtonRect(button, width));
}

void FrameLogic::ShowCaptionButtons(bool show) {
    for (const CaptionButton& button : kCaptionButtons)
        m_window.ShowButton(button.command, show);
}

void FrameLogic::EnterFullScreen() {
    m_minimized = false;
    FullScreenSteps();
}

void FrameLogic::FullScreenSteps() {
    SysCommand(SC_MAXIMIZE);
    m_window.SetFullScreen(true);
    m_window.SetWindowPos(m_window.MonitorRect());
    m_page.MoveView(m_window.GetClientRect());
    SendLayout(1);
    ShowCaptionButtons(false);
    m_window.UpdateWindow();
    // Set last: size reports during the steps above still place the view below the strip.
    m_fullScreen = true;
}

void FrameLogic::LeaveFullScreen() {
    m_fullScreen = false;
    m_window.SetFullScreen(false);
    m_page.LeavePageFullScreen();
    SysCommand(SC_MAXIMIZE);
    m_maximized = true;
    FitToWorkArea();
    LayoutCaptionButtons();
    ShowCaptionButtons(true);
    ShowMaximizeButton(false);
}

void FrameLogic::Maximize() {
    SysCommand(SC_MAXIMIZE);
    m_minimized = false;
    m_maximized = true;
    LayoutCaptionButtons();
    ShowMaximizeButton(false);
    FitToWorkArea();
}

void FrameLogic::Restore(bool clearMinimized) {
    if (clearMinimized) m_minimized = false;
    m_maximized = false;
    SysCommand(SC_RESTORE);
    LayoutCaptionButtons();
    m_page.MoveView(BelowCaption(m_window.GetClientRect()));
    SendLayout(0);
    ShowMaximizeButton(true);
    // The restore paths invalidate the strip over the restored width.
    m_window.InvalidateRect({0, 0, kRestoredFrameSize.width, kCaptionHeight});
}

void FrameLogic::ShowFrame(bool show) {
    if (show && m_minimizedFromSight) {
        m_minimizedFromSight = false;
        m_window.DefaultSysCommand(SC_RESTORE);
    }
    m_window.ShowWindow(show);
    // A hidden game is a silent one.
    m_page.SetViewMuted(!show);
}

void FrameLogic::HideFromSight() {
    if (m_trayAndKeys.TrayIconShown()) {
        ShowFrame(false);
        return;
    }
    // Hidden without a tray icon, the game could not come back: the taskbar brings it.
    m_minimizedFromSight = true;
    m_window.DefaultSysCommand(SC_MINIMIZE);
    m_page.SetViewMuted(true);
}

void FrameLogic::ToggleVisible() {
    if (m_window.IsWindowVisible() && !m_minimizedFromSight)
        HideFromSight();
    else
        ShowFrame(true);
}

void FrameLogic::ExitConfirmation(ExitKind kind) {
    if (!m_session.Confirm("关闭提示", "是否退出" + m_title + "？")) return;
    m_leaving = true;
    if (kind == ExitKind::End) m_trayAndKeys.RemoveTrayIcon();
    CloseGameWindow([this, kind] {
        if (kind == ExitKind::Restart) m_session.StartNewInstance();
        m_window.EndDialog(0);
    });
}

void FrameLogic::SwitchServer() {
    if (!m_session.Confirm("选服", "是否退出当前区服，重新选择新区服？")) return;
    m_leaving = true;
    ShowFrame(false);
    CloseGameWindow([this] {
        m_session.StartNewInstance();
        m_window.EndDialog(0);
    });
}

void FrameLogic::Refresh() {
    m_page.RefreshView();
    if (m_gameWnd != 0) m_page.SendGameWindowMessage(m_gameWnd, WM_GAMEWND_REFRESH, 0);
}

void FrameLogic::CloseGameWindow(std::function<void()> then) {
    if (m_gameWnd == 0) {
        then();
        return;
    }
    m_page.SendGameWindowMessage(m_gameWnd, WM_CLOSE, 0);
    // The game window ends its own way first; the frame's end would take it down unasked.
    m_page.WhenGameWindowGone(m_gameWnd, std::move(then));
}

void FrameLogic::SendLayout(long wParam) {
    if (m_gameWnd != 0) m_page.SendGameWindowMessage(m_gameWnd, WM_GAMEWND_LAYOUT, wParam);
}

void FrameLogic::FitView() {
    Rect client = m_window.GetClientRect();
    m_page.MoveView(m_fullScreen ? client : BelowCaption(client));
    SendLayout(m_fullScreen ? 1 : 0);
}

void FrameLogic::ShowMaximizeButton(bool maximizeVisible) {
    m_window.ShowButton(ID_FRAME_MAXIMIZE, maximizeVisible);
    m_window.ShowButton(ID_FRAME_RESTORE, !maximizeVisible);
}

void FrameLogic::InvalidateCaption() {
    m_window.InvalidateRect(CaptionStripRect(m_window.GetClientRect().width));
}
