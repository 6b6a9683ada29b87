#pragma once

#include "platform/core/Geometry.h"

// Where a tooltip of `tip` size goes for the pointer at `pointer`: below it, clear of the
// cursor's picture, and moved left and, when there is no room below, above the pointer,
// so that the whole tip stays on `monitor`.
Rect TooltipPlace(Point pointer, Size tip, const Rect& monitor);
