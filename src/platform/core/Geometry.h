#pragma once

// Window geometry in device pixels, shared by the window layer and its users.
struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
    int width = 0;
    int height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    int Right() const { return x + width; }
    int Bottom() const { return y + height; }
    bool IsEmpty() const { return width <= 0 || height <= 0; }
    bool Contains(Point p) const { return p.x >= x && p.y >= y && p.x < Right() && p.y < Bottom(); }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// Where a window of `size` goes when it is centred over `owner`, or over `workArea` when
// there is no owner; then pushed back into the work area where it would stick out, as
// far as it fits.
Rect CenteredWindowRect(Size size, const Rect* owner, const Rect& workArea);
