#pragma once

#include <array>
#include <cstdint>
#include <span>

// A 5 x 5 colour matrix: a colour (R, G, B, A, 1), each channel from 0 to 1, is multiplied
// as a row vector by it; the results are clamped to 0..1.
using ColorMatrix = std::array<std::array<float, 5>, 5>;

// The hover face's matrix: every colour channel c becomes 1.05 c + 0.05, alpha stays.
ColorMatrix HoverMatrix();

// Applies `matrix` to premultiplied ARGB32 pixels. The matrix acts on the colour itself, so
// each pixel is unpremultiplied first and premultiplied again with its new alpha.
void ApplyColorMatrix(const ColorMatrix& matrix, std::span<std::uint32_t> pixels);
