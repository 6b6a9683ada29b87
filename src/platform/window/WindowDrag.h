#pragma once

#include <optional>

#include "platform/core/Geometry.h"

// A window that the pointer drags itself: it keeps the offset between the pointer and its
// top-left corner that the press found, whatever the moves in between.
class WindowDrag {
public:
    // The button went down at `pointer` (screen coordinates) on the window at `window`.
    void Begin(Point pointer, Point window);
    // Where the window goes for the pointer at `pointer`; nothing outside a drag or
    // when it is there already.
    std::optional<Point> Moved(Point pointer);
    // The button went up.
    void End() { m_start.reset(); }
    bool Dragging() const { return m_start.has_value(); }

private:
    struct Start {
        Point pointer;
        Point window;
    };
    std::optional<Start> m_start;
    Point m_placed;
};
