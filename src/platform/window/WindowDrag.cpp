/*
 * Turns pointer positions into window positions by adding the pointer's whole travel since the
 * press to the window's starting corner.
 */
#include "platform/window/WindowDrag.h"

void WindowDrag::Begin(Point pointer, Point window) {
    m_start = Start{pointer, window};
    m_placed = window;
}

std::optional<Point> WindowDrag::Moved(Point pointer) {
    if (!m_start) return std::nullopt;
    // A window at 100, pressed at 130, goes to 120 when the pointer reaches 150.
    const Point to{m_start->window.x + pointer.x - m_start->pointer.x,
                   m_start->window.y + pointer.y - m_start->pointer.y};
    if (to.x == m_placed.x && to.y == m_placed.y) return std::nullopt;
    m_placed = to;
    return to;
}
