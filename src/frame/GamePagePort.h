#pragma once

#include <functional>

#include "platform/core/Geometry.h"
#include "platform/core/NativeWindow.h"

// What the frame's logic asks of the game: the page view below the caption strip and the
// game window that an embedded client registers inside the frame.
class GamePagePort {
public:
    virtual ~GamePagePort() = default;

    virtual void MoveView(const Rect& rect) = 0;
    virtual void RefreshView() = 0;
    // Sound of the game page: off while the boss key hides it.
    virtual void SetViewMuted(bool muted) = 0;
    // Ends the page's own full screen, when it has one.
    virtual void LeavePageFullScreen() = 0;
    // Hands the key being pressed to the page (the focused child) and to nothing else.
    virtual void GiveKeyToPage() = 0;

    // Whether `window` lies inside the frame's window.
    virtual bool IsOwnDescendant(NativeWindowId window) const = 0;
    virtual void SendGameWindowMessage(NativeWindowId window, long message, long wParam) = 0;
    // Calls `then` from the main loop once `window`, told to close, has left the frame, or
    // once it has had long enough.
    virtual void WhenGameWindowGone(NativeWindowId window, std::function<void()> then) = 0;
};
