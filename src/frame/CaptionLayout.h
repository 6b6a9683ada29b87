#pragma once

#include <array>

#include "frame/FrameCommands.h"
#include "platform/core/Geometry.h"

// The frame's caption strip: its height, its three images and its nine buttons.
inline constexpr int kCaptionHeight = 30;
inline constexpr int kCaptionButtonTop = 3;

// The strip's images: the left piece with the game's title, the one-pixel middle column
// that is repeated across, the right piece.
inline constexpr int kCaptionLeftImage = 203;
inline constexpr int kCaptionFillImage = 172;
inline constexpr int kCaptionRightImage = 206;

struct CaptionButton {
    int command;
    int normal;
    int hover;
    int pressed;
    Size size;
    int fromRight;        // x = client width - fromRight
    const char* toolTip;  // null: none
};

// In the order the buttons' images and tooltips are set up.
inline constexpr std::array<CaptionButton, 9> kCaptionButtons{{
    {ID_FRAME_CLOSE, 207, 208, 227, {28, 26}, 28, nullptr},
    {ID_FRAME_MAXIMIZE, 220, 213, 228, {28, 26}, 57, nullptr},
    {ID_FRAME_RESTORE, 221, 217, 229, {28, 26}, 57, nullptr},
    {ID_FRAME_MINIMIZE, 209, 210, 230, {28, 26}, 86, nullptr},
    {ID_FRAME_SWITCH_SERVER, 211, 212, 231, {59, 24}, 522, "选择新的服务器"},
    {ID_FRAME_BOSSKEY, 223, 215, 233, {97, 24}, 294, "老板键（快捷键F10）"},
    {ID_FRAME_FULLSCREEN, 224, 214, 234, {85, 24}, 192, "全屏/取消全屏（快捷键F11）"},
    {ID_FRAME_REFRESH, 226, 219, 236, {78, 24}, 458, "刷新"},
    {ID_FRAME_CLEAR_CACHE, 252, 253, 261, {85, 24}, 384, "清除缓存"},
}};

// Where `button` sits in a client area `clientWidth` wide.
Rect CaptionButtonRect(const CaptionButton& button, int clientWidth);

// The strip of a client area `clientWidth` wide.
Rect CaptionStripRect(int clientWidth);
