#pragma once

#include <memory>

#include "gamepage/GameWndPort.h"
#include "platform/window/EmbeddedWindow.h"
#include "platform/x11/HostWatchdog.h"
#include "platform/x11/X11Messages.h"

// The embedded game window on the real window system: a borderless window of ours
// reparented into the host's X window, messages as X client messages.
class EmbeddedGameWndPort : public GameWndPort {
public:
    EmbeddedGameWndPort();
    ~EmbeddedGameWndPort() override;

    void Listen(GameWndEvents& events) override;
    std::optional<Rect> HostClientRect(NativeWindowId host) const override;
    std::unique_ptr<GamePageView> CreateView() override;
    NativeWindowId Handle() const override;
    void MoveWindow(const Rect& rect) override;
    Rect ClientRect() const override;
    void SetParent(NativeWindowId host, const Rect& rect) override;
    bool IsVisible() const override;
    void Show() override;
    void SendToHost(NativeWindowId host, long message, long wParam) override;
    void StartWatchdog(NativeWindowId host) override;
    void PostQuitMessage() override;

private:
    EmbeddedWindow m_window;
    GameWndEvents* m_events = nullptr;
    std::unique_ptr<WindowMessageReceiver> m_receiver;
    std::unique_ptr<HostWatchdog> m_watchdog;
};
