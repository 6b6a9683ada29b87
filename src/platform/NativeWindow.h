#pragma once

// A window of the display server as other programs name it: an X11 window id.
using NativeWindowId = unsigned long;

// A window's place in its parent's client area, in device pixels.
struct WindowRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const WindowRect&) const = default;
};
