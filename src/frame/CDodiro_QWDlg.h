#pragma once

#include <memory>
#include <string>
#include <vector>

#include "frame/CaptionStrip.h"
#include "frame/FrameLogic.h"
#include "frame/LoginStep.h"
#include "platform/window/Dialog.h"

class CMenbanDlg;
class CMyHtmlView;
class CTouchButton;
class CacheCleaningWorker;
class GlobalHotkeys;
class TrayIcon;
class WindowMessageReceiver;

// The window of the normal run mode: a caption-less frame with a skinned caption strip of
// nine buttons over the game page, a tray icon, hotkeys while it is active, and the mask
// overlay of the cache cleaning. Its states and commands live in FrameLogic; this is the
// window that carries them out.
class CDodiro_QWDlg : public Dialog {
public:
    explicit CDodiro_QWDlg(LoginStep login);
    ~CDodiro_QWDlg() override;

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

    // What the frame's logic acts through: this window and what it owns.
    class Port;

    LoginStep m_login;
    std::unique_ptr<Port> m_port;
    FrameLogic m_logic;
    std::vector<std::unique_ptr<CTouchButton>> m_buttons;
    std::unique_ptr<TrayIcon> m_tray;
    bool m_trayAdded = false;
    std::unique_ptr<CMenbanDlg> m_overlay;
    std::unique_ptr<CMyHtmlView> m_view;
    std::string m_gameUrl;
    CaptionStrip m_caption;
    Rect m_restoredPlacement;
    std::unique_ptr<GlobalHotkeys> m_hotkeys;
    std::unique_ptr<WindowMessageReceiver> m_messages;
    // Last: it may still hand its command to the frame until it has gone.
    std::unique_ptr<CacheCleaningWorker> m_worker;
};
