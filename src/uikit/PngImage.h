#pragma once

#include <cstdint>
#include <span>

#include "platform/DrawingHolders.h"

// A PNG file's bytes as a premultiplied ARGB32 image surface; null when the bytes are not a
// PNG that can be decoded.
CairoSurface DecodePng(std::span<const std::uint8_t> bytes);

// The PNG resource `id` of the executable, decoded; null when there is no such resource,
// when it is empty or when it does not decode.
CairoSurface LoadPngImage(int id);
