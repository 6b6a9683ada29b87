/*
 * Reads pixels, window positions, shapes and the pointer's grab state back from the X server, over
 * a connection of its own that the functions here share. Single pixels and settled pictures both
 * go through ScreenImage, which copies a rectangle of the root window in one request; the composed
 * pixel comes from an external program instead. A failed read shows as 0xFFFFFFFF, which no
 * 0xRRGGBB colour can equal.
 */
#include "support/ScreenPixels.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>

#include <bit>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "support/ChildProcess.h"
#include "support/Wait.h"
#include "support/XHolders.h"

namespace {

// Opened at the first call and kept until the process ends; null when no X server can be reached.
Display* OwnDisplay() {
    static Display* display = XOpenDisplay(nullptr);
    return display;
}

}  // namespace

std::uint32_t ScreenPixel(int x, int y) {
    return ScreenImage({x, y, 1, 1}).At(x, y);
}

std::uint32_t ComposedScreenPixel(int x, int y) {
    std::string crop = "1x1+" + std::to_string(x) + "+" + std::to_string(y);
    std::string text =
        ChildProcess::Run({"/usr/bin/import", "-window", "root", "-crop", crop, "txt:-"}).output;
    // The first line is a header that may itself hold a '#', so the search starts at its end.
    std::size_t hash = text.find('#', text.find('\n'));
    if (hash == std::string::npos) return 0xFFFFFFFF;
    std::string hex = text.substr(hash + 1, text.find_first_of(" \n", hash) - hash - 1);
    // Eight bits a channel ("#RRGGBB") or sixteen ("#RRRRGGGGBBBB"): the high byte counts.
    std::size_t width = hex.size() >= 12 ? 4 : 2;
    std::uint32_t rgb = 0;
    // Takes the first two digits of each channel: "12AB34CD56EF" has a width of 4 and gives
    // 0x123456.
    for (std::size_t c = 0; c < 3; ++c)
        rgb = rgb << 8 | static_cast<std::uint32_t>(std::stoul(hex.substr(c * width, 2), nullptr, 16));
    return rgb;
}

ScreenImage::ScreenImage(const Rect& rect) : m_rect(rect) {
    Display* display = OwnDisplay();
    XSync(display, False);
    ImageHolder image(XGetImage(display, DefaultRootWindow(display), rect.x, rect.y, rect.width, rect.height,
                                AllPlanes, ZPixmap));
    // The pixels stay empty, which is how Read and At tell a failed read.
    if (image == nullptr) return;
    const std::size_t width = static_cast<std::size_t>(rect.width);
    m_pixels.resize(width * rect.height);
    // Rows of 32-bit pixels in our own byte order are copied as they stand: a pixel at a time
    // through XGetPixel, a whole screen takes longer than an animation's frame in the sanitized tree.
    const bool ownOrder = (image->byte_order == LSBFirst) == (std::endian::native == std::endian::little);
    for (int y = 0; y < rect.height; ++y) {
        std::uint32_t* row = m_pixels.data() + y * width;
        if (image->bits_per_pixel == 32 && ownOrder) {
            std::memcpy(row, image->data + static_cast<std::size_t>(y) * image->bytes_per_line, width * 4);
        } else {
            for (int x = 0; x < rect.width; ++x)
                row[x] = static_cast<std::uint32_t>(XGetPixel(image.get(), x, y));
        }
        // The top byte is no part of the colour and may hold anything, so it is cleared to let
        // pixels compare as 0xRRGGBB.
        for (std::size_t x = 0; x < width; ++x)
            row[x] &= 0xFFFFFF;
    }
}

std::uint32_t ScreenImage::At(int x, int y) const {
    if (m_pixels.empty() || !m_rect.Contains({x, y})) return 0xFFFFFFFF;
    // Row by row from the rectangle's corner: with x 10, y 20 and width 5, the point (12, 21) is
    // at index 1 * 5 + 2 = 7.
    return m_pixels[static_cast<std::size_t>(y - m_rect.y) * m_rect.width + (x - m_rect.x)];
}

std::optional<ScreenImage> SettledImage(const Rect& rect,
                                        const std::function<bool(const ScreenImage&)>& ready,
                                        std::chrono::milliseconds deadline) {
    std::optional<ScreenImage> previous;
    std::optional<ScreenImage> settled;
    WaitUntil(
        [&] {
            ScreenImage now(rect);
            // Failed reads never match, as SameAs asks for a read picture. A steady picture that
            // `ready` refuses becomes the one to compare with next, so the wait goes on.
            if (previous && now.SameAs(*previous) && (!ready || ready(now)))
                settled = std::move(now);
            else
                previous = std::move(now);
            return settled.has_value();
        },
        deadline);
    return settled;
}

std::optional<Rect> ViewableRect(unsigned long window) {
    return ViewableRect(OwnDisplay(), window);
}

std::optional<Rect> ViewableRect(Display* display, unsigned long window) {
    XWindowAttributes attributes;
    if (window == 0 || !XGetWindowAttributes(display, window, &attributes) ||
        attributes.map_state != IsViewable)
        return std::nullopt;
    int x = 0;
    int y = 0;
    Window child = 0;
    // The attributes give a position relative to the parent, which may be a window manager's
    // frame, so the window's own corner (0, 0) is translated to the root instead.
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    return Rect{x, y, attributes.width, attributes.height};
}

std::optional<std::uint32_t> WindowPixel(unsigned long window, Point point) {
    std::optional<Rect> rect = ViewableRect(window);
    if (!rect) return std::nullopt;
    return ScreenPixel(rect->x + point.x, rect->y + point.y);
}

std::vector<Rect> WindowShape(unsigned long window) {
    int count = 0;
    int ordering = 0;
    XRectangle* rects = XShapeGetRectangles(OwnDisplay(), window, ShapeBounding, &count, &ordering);
    std::vector<Rect> shape;
    for (int i = 0; i < count; ++i)
        shape.push_back({rects[i].x, rects[i].y, rects[i].width, rects[i].height});
    if (rects != nullptr) XFree(rects);
    return shape;
}

bool PointerGrabbed() {
    Display* display = OwnDisplay();
    // Tries to take the pointer itself: the server answers AlreadyGrabbed when another client
    // holds it. Other refusals do not count as a grab.
    int status = XGrabPointer(display, DefaultRootWindow(display), False, ButtonPressMask, GrabModeAsync,
                              GrabModeAsync, None, None, CurrentTime);
    // Given back at once, and the sync below makes the server handle that before the caller goes
    // on, so the probe does not hold the pointer itself.
    if (status == GrabSuccess) XUngrabPointer(display, CurrentTime);
    XSync(display, False);
    return status == AlreadyGrabbed;
}
