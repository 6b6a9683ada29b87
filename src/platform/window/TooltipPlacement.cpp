#include "platform/window/TooltipPlacement.h"

#include <algorithm>

namespace {

// Below the pointer, clear of the cursor's picture; above it, a small gap.
constexpr int kBelowPointer = 20;
constexpr int kAbovePointer = 4;

}  // namespace

Rect TooltipPlace(Point pointer, Size tip, const Rect& monitor) {
    Rect place{pointer.x, pointer.y + kBelowPointer, tip.width, tip.height};
    if (place.Right() > monitor.Right()) place.x = monitor.Right() - tip.width;
    if (place.Bottom() > monitor.Bottom()) place.y = pointer.y - kAbovePointer - tip.height;
    place.x = std::max(place.x, monitor.x);
    place.y = std::max(place.y, monitor.y);
    return place;
}
