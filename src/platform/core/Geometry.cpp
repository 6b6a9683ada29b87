/*
 * Centres a window rectangle, then clamps it to the work area.
 */
#include "platform/core/Geometry.h"

#include <algorithm>

Rect CenteredWindowRect(Size size, const Rect* owner, const Rect& workArea) {
    const Rect& over = owner != nullptr ? *owner : workArea;
    Rect r{over.x + (over.width - size.width) / 2, over.y + (over.height - size.height) / 2, size.width,
           size.height};
    // The left edge is applied last and wins: width 1200 in a work area of 0 to 1000 goes from
    // -100 to -200, then to 0.
    r.x = std::max(std::min(r.x, workArea.Right() - r.width), workArea.x);
    r.y = std::max(std::min(r.y, workArea.Bottom() - r.height), workArea.y);
    return r;
}
