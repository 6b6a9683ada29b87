#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/core/Geometry.h"

typedef struct _XDisplay Display;

// What the X server shows, read back by the ui tests. Colours are 0xRRGGBB.

// The colour that the screen shows at (x, y).
std::uint32_t ScreenPixel(int x, int y);

// The same, composed window by window from what each shows (import's way), for places
// where windows of different depths overlap.
std::uint32_t ComposedScreenPixel(int x, int y);

// The screen's pixels in a rectangle, read at once.
class ScreenImage {
public:
    explicit ScreenImage(const Rect& rect);
    // At (x, y) inside the rectangle; 0xFFFFFFFF outside it or when it could not be read.
    std::uint32_t At(int x, int y) const;
    bool Read() const { return !m_pixels.empty(); }
    // The same rectangle, read, with the same pixels.
    bool SameAs(const ScreenImage& other) const {
        return Read() && m_rect == other.m_rect && m_pixels == other.m_pixels;
    }

private:
    Rect m_rect;
    std::vector<std::uint32_t> m_pixels;
};

// The picture of `rect` once painting is over: once two reads in a row are the same, and
// `ready` holds for it. Nothing when that did not come within `deadline`. One pixel of the
// right colour is no such proof: the rest may still be on its way.
std::optional<ScreenImage> SettledImage(const Rect& rect,
                                        const std::function<bool(const ScreenImage&)>& ready = {},
                                        std::chrono::milliseconds deadline = std::chrono::seconds(10));

// Where the X server has a window, in root coordinates; nothing when it is not viewable.
std::optional<Rect> ViewableRect(unsigned long window);
// The same, asked on `display`: for a window of another X server than the test's own.
std::optional<Rect> ViewableRect(Display* display, unsigned long window);

// The colour at `point` of a viewable window, in its own coordinates; nothing when it is
// not viewable.
std::optional<std::uint32_t> WindowPixel(unsigned long window, Point point);

// The rectangles of a window's shape as the X server keeps it (what it shows), in the
// window's own device pixels; one rectangle over the whole window when it is not shaped.
std::vector<Rect> WindowShape(unsigned long window);

// Whether some client holds the pointer grabbed, as the window manager does while it
// moves a window.
bool PointerGrabbed();
