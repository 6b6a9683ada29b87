#pragma once

#include "platform/core/Geometry.h"

// The work area (the screen less panels and taskbars) of the monitor that holds `point`,
// or of the primary monitor when none does.
Rect WorkAreaAt(Point point);

// The whole of the monitor that holds `point`, or of the primary monitor when none does.
Rect MonitorRectAt(Point point);

// Where the pointer is on the screen; (0, 0) without a display.
Point GetCursorPos();
inline Point PointerPosition() {
    return GetCursorPos();
}

// Whether a compositor blends the windows of the screen, so that they can be see-through.
bool IsCompositing();
