#pragma once

#include <cstdint>
#include <optional>

#include "platform/core/Geometry.h"
#include "uikit/TextFont.h"

// What the custom message box looks like and how it answers, apart from any window.
namespace message_box {

inline constexpr Size kSize{256, 112};
inline constexpr int kBackgroundImage = 304;
inline constexpr int kCloseButton = 1001;

struct ButtonPlace {
    int id;
    Rect rect;  // client coordinates; two pixels wider and taller than the images
    int normal;
    int hover;
    int pressed;
};

// In the order in which the buttons are bound: OK, Cancel, close.
inline constexpr ButtonPlace kButtons[] = {
    {1, {47, 63, 76, 28}, 314, 313, 313},
    {2, {137, 63, 76, 28}, 312, 311, 311},
    {kCloseButton, {232, 13, 10, 9}, 316, 316, 316},
};

// The buttons in the dialog template's order, which is the keyboard's: the close button
// first, so that it has the focus when the box opens.
inline constexpr int kTabOrder[] = {kCloseButton, 1, 2};

inline constexpr TextBox kCaptionBox{85, 7, 100, 25};
inline constexpr int kCaptionPixels = 13;
inline constexpr std::uint32_t kCaptionColour = 0xFFFFFFFF;

inline constexpr TextBox kTextBox{28, 33, 220, 30};
inline constexpr int kTextPixels = 11;
inline constexpr std::uint32_t kTextColour = 0xFFFFECF7;

inline constexpr char kDefaultCaption[] = "温馨提示";

// The result that a command ends the box with: OK gives IDOK; Cancel and the close button
// give IDCANCEL; other commands end nothing.
std::optional<int> ResultOfCommand(int command);

}  // namespace message_box
