#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/Geometry.h"

// Which pixels of a picture a shape keeps: all with alpha, or only the fully opaque ones.
enum class ShapeKeeps { AnyAlpha, Opaque };

// The rectangles that cover every pixel with a non-zero alpha (or only every opaque pixel)
// of a premultiplied ARGB32 picture (`stride` in pixels): runs of a row, joined with equal
// runs of the rows below. Transparent pixels are left out, so that clicks pass through them.
std::vector<Rect> OpaqueRects(std::span<const std::uint32_t> pixels, int width, int height, int stride,
                              ShapeKeeps keeps = ShapeKeeps::AnyAlpha);
