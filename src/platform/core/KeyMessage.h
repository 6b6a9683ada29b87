#pragma once

// Virtual key codes, with the numbers the client's windows use; a letter or a digit is
// its capital character ('A', '7').
inline constexpr unsigned VK_TAB = 0x09;
inline constexpr unsigned VK_RETURN = 0x0D;
inline constexpr unsigned VK_ESCAPE = 0x1B;
inline constexpr unsigned VK_SPACE = 0x20;
inline constexpr unsigned VK_F1 = 0x70;  // F1 to F24 follow on
inline constexpr unsigned VK_F4 = 0x73;
inline constexpr unsigned VK_F5 = 0x74;
inline constexpr unsigned VK_F10 = 0x79;
inline constexpr unsigned VK_F11 = 0x7A;
inline constexpr unsigned VK_F12 = 0x7B;
inline constexpr unsigned VK_F24 = 0x87;

// A key pressed in one of our windows. `key` is 0 for a key without a code here.
struct KeyMessage {
    unsigned key = 0;
    bool control = false;
    bool shift = false;
    bool alt = false;
};
