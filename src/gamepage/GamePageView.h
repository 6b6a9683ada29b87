#pragma once

#include <string>

#include "platform/core/Geometry.h"

// What a window that shows the game page asks of its page view.
class GamePageView {
public:
    virtual ~GamePageView() = default;

    virtual void Navigate(const std::string& url) = 0;
    virtual void Refresh() = 0;
    virtual void MoveWindow(const Rect& rect) = 0;
    // Destroys the view's window; the object stays until its owner deletes it.
    virtual void DestroyWindow() = 0;
};
