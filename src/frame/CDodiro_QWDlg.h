#pragma once

#include <memory>
#include <string>
#include <vector>

#include "frame/CaptionStrip.h"
#include "frame/FrameLogic.h"
#include "frame/FrameTrayAndKeys.h"
#include "frame/GameWindowEnd.h"
#include "frame/LoginStep.h"
#include "platform/window/Dialog.h"

class CMenbanDlg;
class CMyHtmlView;
class CTouchButton;
class CacheCleaningWorker;
class WindowEndWatch;
class WindowMessageReceiver;

// The window of the normal run mode: a caption-less frame with a skinned caption strip of
// nine buttons over the game page, a tray icon, hotkeys while it is active, and the mask
// overlay of the cache cleaning. Its states and commands live in FrameLogic; this is the
// window that carries them out, with the game page and the session it owns.
class CDodiro_QWDlg : public Dialog, private FrameWindowPort, private GamePagePort, private SessionPort {
public:
    explicit CDodiro_QWDlg(LoginStep login);
    ~CDodiro_QWDlg() override;

    // The window's own calls, as the frame's logic reaches them.
    bool IsZoomed() const override { return Dialog::IsZoomed(); }
    bool IsWindowVisible() const override { return Dialog::IsWindowVisible(); }
    bool IsForegroundWindow() const override { return Dialog::IsForegroundWindow(); }
    void ShowWindow(bool show) override { Dialog::ShowWindow(show); }
    void SetForegroundWindow() override { Dialog::SetForegroundWindow(); }
    void SetWindowPos(const Rect& rect) override { Dialog::SetWindowPos(rect); }
    Rect GetClientRect() const override { return Dialog::GetClientRect(); }
    void SetFullScreen(bool on) override { Dialog::SetFullScreen(on); }
    void CenterWindow() override { Dialog::CenterWindow(nullptr); }
    void InvalidateRect(const Rect& rect) override { Dialog::InvalidateRect(rect); }
    void SetTimer(int id, unsigned milliseconds) override { Dialog::SetTimer(id, milliseconds); }
    void KillTimer(int id) override { Dialog::KillTimer(id); }
    void EndDialog(int result) override { Dialog::EndDialog(result); }

    const FrameLogic& Logic() const { return m_logic; }
    const std::string& GameUrl() const { return m_gameUrl; }
    // What the window owns, for those who look at it from outside.
    CMyHtmlView* View() const { return m_view.get(); }
    CMenbanDlg* Overlay() const { return m_overlay.get(); }
    const CTouchButton* Button(int id) const;

protected:
    void DoDataExchange() override;
    void OnInitDialog() override;
    void OnPaint(cairo_t* cr) override;
    void OnCommand(int id) override;
    void OnSysCommand(int command) override;
    void OnTimer(int id) override;
    void OnSize(Size size) override;
    void OnActivate(bool active) override;
    void OnLButtonDblClk(Point at) override;
    HitTest OnHitTest(Point at) override;
    bool PreTranslateMessage(const KeyMessage& key) override;

private:
    CTouchButton* FindButton(int id) const;

    void DefaultSysCommand(int command) override;
    Rect MonitorRect() const override;
    Rect WorkArea() const override;
    void UpdateWindow() override { Invalidate(); }
    void MoveButton(int id, const Rect& rect) override;
    void ShowButton(int id, bool show) override;

    void MoveView(const Rect& rect) override;
    void RefreshView() override;
    void SetViewMuted(bool muted) override;
    void LeavePageFullScreen() override;
    void GiveKeyToPage() override { DispatchKeyToFocus(); }
    bool IsOwnDescendant(NativeWindowId window) const override;
    void SendGameWindowMessage(NativeWindowId window, long message, long wParam) override;
    void WhenGameWindowGone(NativeWindowId window, std::function<void()> then) override;

    bool Confirm(const std::string& caption, const std::string& text) override;
    void StartNewInstance() override;
    void StartCacheCleaning() override;
    void HideOverlay() override;

    LoginStep m_login;
    FrameTrayAndKeys m_trayAndKeys;
    FrameLogic m_logic;
    std::vector<std::unique_ptr<CTouchButton>> m_buttons;
    std::unique_ptr<CMenbanDlg> m_overlay;
    std::unique_ptr<CMyHtmlView> m_view;
    std::string m_gameUrl;
    CaptionStrip m_caption;
    Rect m_restoredPlacement;
    std::unique_ptr<WindowMessageReceiver> m_messages;
    GameWindowEnd m_gameWindowEnd;
    std::unique_ptr<WindowEndWatch> m_gameWindowWatch;
    // Last: it may still hand its command to the frame until it has gone.
    std::unique_ptr<CacheCleaningWorker> m_worker;
};
