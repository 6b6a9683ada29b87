#pragma once

#include "platform/core/Geometry.h"
#include "platform/core/Holders.h"

// The pixels that the screen shows in `rect` (screen coordinates), as an opaque image
// surface of the rectangle's size, with the screen's device pixels and device scale; parts
// off the screen stay black. Null without a display
// or for an empty rectangle.
CairoSurface CaptureScreenArea(const Rect& rect);
