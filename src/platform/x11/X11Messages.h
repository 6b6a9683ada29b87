#pragma once

#include <functional>
#include <optional>

#include "platform/core/Geometry.h"
#include "platform/core/NativeWindow.h"
#include "platform/x11/XEventFilter.h"

// Window messages between programs, carried as X11 client messages: format 32,
// type TOLVIN_WINDOW_MESSAGE, data.l = { message, wParam, lParam }, sent with
// XSendEvent(display, target, False, NoEventMask, ...) to the receiving window.
struct WindowMessage {
    long message = 0;
    long wParam = 0;
    long lParam = 0;

    bool operator==(const WindowMessage&) const = default;
};

// False when `target` does not exist (any more).
bool SendWindowMessage(NativeWindowId target, const WindowMessage& message);

// The client rectangle of any window on the display: (0, 0, width, height); nothing
// when the window does not exist.
std::optional<Rect> WindowClientRect(NativeWindowId window);

// True when `window` lies anywhere below `ancestor` in the window tree.
bool IsDescendantOf(NativeWindowId window, NativeWindowId ancestor);

// Hands every window message addressed to `window` to `handler`, on the main loop,
// for as long as the receiver lives. Messages that name another window in their
// window field are left alone, wherever they were delivered.
class WindowMessageReceiver {
public:
    WindowMessageReceiver(NativeWindowId window, std::function<void(const WindowMessage&)> handler);
    WindowMessageReceiver(const WindowMessageReceiver&) = delete;
    WindowMessageReceiver& operator=(const WindowMessageReceiver&) = delete;

private:
    XEventFilter m_filter;
};

// Tells `changed`, on the main loop, of each report of the X server that may have taken
// `window` away from us: its destruction, its move to another parent, its unmapping. Only
// reports that come after the watch was made.
class WindowEndWatch {
public:
    WindowEndWatch(NativeWindowId window, std::function<void()> changed);
    WindowEndWatch(const WindowEndWatch&) = delete;
    WindowEndWatch& operator=(const WindowEndWatch&) = delete;

private:
    XEventFilter m_filter;
};

// From now on no X error ends the process: inside a foreign window, that window may
// vanish at any moment and take ours with it, and the toolkit's requests about them
// fail. The toolkit's display must be open.
void SurviveXErrors();
