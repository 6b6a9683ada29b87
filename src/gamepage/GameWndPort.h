#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "gamepage/GamePageView.h"
#include "platform/core/Geometry.h"
#include "platform/core/NativeWindow.h"

// What the embedded game window reports to its logic.
class GameWndEvents {
public:
    virtual ~GameWndEvents() = default;
    // A window message addressed to the game window; the result is the answer.
    virtual long OnWindowMessage(long message, long wParam) = 0;
    virtual void OnSize(int width, int height) = 0;
};

// What the embedded game window asks of the window system. The real one is
// EmbeddedGameWndPort; tests bring their own.
class GameWndPort {
public:
    virtual ~GameWndPort() = default;

    // From now on messages, size changes and the host watchdog reach `events`.
    virtual void Listen(GameWndEvents& events) = 0;
    // The host's client rectangle; nothing when the host window does not exist.
    virtual std::optional<Rect> HostClientRect(NativeWindowId host) const = 0;
    // The game page view, created as a child of the game window.
    virtual std::unique_ptr<GamePageView> CreateView() = 0;
    virtual NativeWindowId Handle() const = 0;
    virtual void MoveWindow(const Rect& rect) = 0;
    virtual Rect ClientRect() const = 0;
    virtual void SetParent(NativeWindowId host, const Rect& rect) = 0;
    virtual bool IsVisible() const = 0;
    virtual void Show() = 0;
    virtual void SendToHost(NativeWindowId host, long message, long wParam) = 0;
    // Watches the host; when it is gone, a WM_CLOSE reaches the events and the
    // process ends a second later.
    virtual void StartWatchdog(NativeWindowId host) = 0;
    virtual void PostQuitMessage() = 0;
};
