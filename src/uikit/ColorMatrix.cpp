/*
 * Recolours pixels in place, one at a time, going from packed bytes to floats and back, with each
 * output channel clamped before it is packed.
 */
#include "uikit/ColorMatrix.h"

#include <algorithm>
#include <cmath>

ColorMatrix HoverMatrix() {
    return {{
        {1.05f, 0, 0, 0, 0},
        {0, 1.05f, 0, 0, 0},
        {0, 0, 1.05f, 0, 0},
        {0, 0, 0, 1, 0},
        {0.05f, 0.05f, 0.05f, 0, 1},
    }};
}

void ApplyColorMatrix(const ColorMatrix& matrix, std::span<std::uint32_t> pixels) {
    for (std::uint32_t& pixel : pixels) {
        float alpha = static_cast<float>(pixel >> 24) / 255.0f;
        std::array<float, 5> in{0, 0, 0, alpha, 1};
        // A fully transparent pixel would divide by zero here; its colour stays black.
        if (alpha > 0) {
            for (int c = 0; c < 3; ++c) {
                int shift = 16 - 8 * c;
                // With the hover matrix, 0x80400000 has alpha 128/255 and red 64/128 = 0.5; red
                // becomes 0.575, and 0.575 * 128 = 73.6 is stored as 74. The min covers a channel
                // larger than its alpha.
                in[c] = std::min(1.0f, static_cast<float>((pixel >> shift) & 0xFF) / 255.0f / alpha);
            }
        }
        std::array<float, 4> out{};
        for (int j = 0; j < 4; ++j) {
            float sum = 0;
            for (int i = 0; i < 5; ++i)
                sum += in[i] * matrix[i][j];
            out[j] = std::clamp(sum, 0.0f, 1.0f);
        }
        auto byte = [](float v) { return static_cast<std::uint32_t>(std::lround(v * 255.0f)); };
        pixel = byte(out[3]) << 24 | byte(out[0] * out[3]) << 16 | byte(out[1] * out[3]) << 8 |
                byte(out[2] * out[3]);
    }
}
