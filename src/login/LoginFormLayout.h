#pragma once

#include <cstdint>
#include <span>

#include "platform/core/Geometry.h"

// The login form's ids, places and images, in device pixels.
namespace login_form {

inline constexpr int kMinimizeButton = 1016;
inline constexpr int kCloseButton = 1027;
// The browser site tells the form that a navigation has started.
inline constexpr int ID_CHECK_GAME_URL = 10001;

inline constexpr Size kSize{1476, 684};
inline constexpr Rect kMinimizeRect{1005, 171, 30, 28};
inline constexpr Rect kCloseRect{1038, 165, 39, 38};
inline constexpr int kMinimizeImages[3] = {320, 321, 322};  // normal, hover, pressed
inline constexpr int kCloseImages[3] = {323, 324, 325};
// All of it the colour key: what shows it is see-through and takes no clicks.
inline constexpr int kBackgroundImage = 318;
inline constexpr std::uint32_t kColourKey = 0x00FF00;
// How opaque everything else is where a compositor can blend.
inline constexpr unsigned char kConstantAlpha = 250;

// The page's place: the client rectangle moved in by 458 on the left, 212 at the top,
// 398 on the right and 63 at the bottom.
Rect PageRect(const Rect& client);

// Makes every opaque pixel of colour `rgb` (0xRRGGBB) of a premultiplied ARGB32 picture
// fully transparent; `stride` in pixels.
void ClearColourKey(std::span<std::uint32_t> pixels, int width, int height, int stride, std::uint32_t rgb);

}  // namespace login_form
