#include "login/LoginFormLayout.h"

namespace login_form {

// A client area of 1176 × 684 at the origin gives a page of 320 × 409 at (458, 212).
Rect PageRect(const Rect& client) {
    return {client.x + 458, client.y + 212, client.width - 458 - 398, client.height - 212 - 63};
}

// The stride counts pixels, not bytes. Only fully opaque pixels of exactly this colour match, and
// they become fully transparent.
void ClearColourKey(std::span<std::uint32_t> pixels, int width, int height, int stride, std::uint32_t rgb) {
    const std::uint32_t key = 0xFF000000u | rgb;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint32_t& pixel = pixels[static_cast<std::size_t>(y) * stride + x];
            if (pixel == key) pixel = 0;
        }
    }
}

}  // namespace login_form
