#pragma once

#include <cairo.h>

#include <vector>

#include "platform/core/Geometry.h"
#include "platform/window/AlphaShape.h"

// The rectangles that cover the pixels with alpha (or the opaque pixels) of a premultiplied
// ARGB32 picture, at its own top-left; none for another format.
std::vector<Rect> OpaqueRectsOf(cairo_surface_t* image, ShapeKeeps keeps = ShapeKeeps::AnyAlpha);
