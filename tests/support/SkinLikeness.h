#pragma once

#include <cstdint>
#include <functional>
#include <ostream>
#include <vector>

#include "platform/core/Geometry.h"
#include "platform/core/Holders.h"
#include "support/ScreenPixels.h"

// Whether a screen of scale 2 shows the skins' dense drawings or the ordinary ones blown up:
// compared over the pixels where the two differ clearly, so that neither can pass for the other.

inline constexpr int kDenseScale = 2;
// A shown pixel within this of a drawing's pixel, in every colour channel, is that drawing's.
inline constexpr int kNear = 12;

// The largest difference of two 0x..RRGGBB colours in one channel.
int Distance(std::uint32_t a, std::uint32_t b);
// A picture's pixel (premultiplied ARGB) at device pixel (x, y).
std::uint32_t PixelOf(cairo_surface_t* picture, int x, int y);
// A rectangle in logical pixels as device pixels at scale 2.
Rect Dense(const Rect& logical);

// `paint` on a window of `size` at scale 2, drawing at `drawScale`: 2 paints the dense
// drawings, 1 the ordinary ones, blown up as a window of scale 2 shows them.
CairoSurface Painted(Size size, int drawScale, const std::function<void(cairo_t*)>& paint);

struct Likeness {
    int telling = 0;      // pixels where the two drawings differ clearly
    int likeDense = 0;    // of them, those the screen shows as the dense drawing has them
    int likeBlownUp = 0;  // those it shows as the blown-up one has them
};
void PrintTo(const Likeness& likeness, std::ostream* out);

// What the screen shows with its top-left device pixel at `origin`, against `dense` and
// `blownUp` (of the same size): over their opaque pixels away from the edge, none inside
// `leaveOut` (device pixels of the pictures).
Likeness Compare(const ScreenImage& shown, Point origin, cairo_surface_t* dense, cairo_surface_t* blownUp,
                 const std::vector<Rect>& leaveOut = {});
// The same for the PNG resource `id` alone.
Likeness Compare(const ScreenImage& shown, Point origin, int id, const std::vector<Rect>& leaveOut = {});

// Enough telling pixels to be sure, and nearly all of them show the dense drawing.
bool ShowsTheDenseDrawing(const Likeness& likeness);
