#pragma once

#include <span>

#include "platform/core/Geometry.h"

struct _GdkWindow;

// Cuts a top-level window to the union of `rects`, for what it shows and where it takes
// input. The rectangles are in pixels of a picture drawn at `rectScale` (1: logical
// pixels); they are brought to the window's device pixels, so that on a screen of twice the
// density a picture drawn for it cuts the window pixel for pixel, finer than a logical
// pixel. A rectangle that falls between device pixels takes the whole of them.
void ShapeWindow(_GdkWindow* window, std::span<const Rect> rects, int rectScale);
