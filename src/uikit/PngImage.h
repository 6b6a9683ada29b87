#pragma once

#include <cstdint>
#include <span>

#include "platform/core/Geometry.h"
#include "platform/core/Holders.h"

// A PNG file's bytes as a premultiplied ARGB32 image surface; null when the bytes are not a
// PNG that can be decoded.
CairoSurface DecodePng(std::span<const std::uint8_t> bytes);

// The PNG resource `id` of the executable, decoded; null when there is no such resource,
// when it is empty or when it does not decode. For a window of `windowScale` it is the
// picture drawn for that scale (SkinScaleFor) where there is one, with the surface's device
// scale set to it, so that it paints at its size in logical pixels.
CairoSurface LoadPngImage(int id, int windowScale = 1);

// A picture's size in logical pixels: its pixels over its device scale.
Size ImageSize(cairo_surface_t* image);
// A picture's device scale: 2 for one drawn for screens of twice the density; 1 for null.
int ImageScale(cairo_surface_t* image);

// The device scale of what `cr` draws on: 2 on a window of scale 2.
int DeviceScaleOf(cairo_t* cr);
