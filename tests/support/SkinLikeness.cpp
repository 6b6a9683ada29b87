#include "support/SkinLikeness.h"

#include <algorithm>
#include <cstdlib>

#include "uikit/PngImage.h"

namespace {

// Pixels where the two drawings differ by more than this in a colour channel tell them apart.
constexpr int kTelling = 40;
constexpr int kScale = kDenseScale;

// The ordinary drawing as a window of scale 2 shows it when it paints it as it is.
CairoSurface BlownUp(cairo_surface_t* ordinary) {
    const Size size = ImageSize(ordinary);
    CairoSurface out(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size.width * kScale, size.height * kScale));
    cairo_surface_set_device_scale(out.get(), kScale, kScale);
    CairoContext cr(cairo_create(out.get()));
    cairo_set_source_surface(cr.get(), ordinary, 0, 0);
    cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr.get());
    cr.reset();
    cairo_surface_flush(out.get());
    return out;
}

}  // namespace

int Distance(std::uint32_t a, std::uint32_t b) {
    int most = 0;
    for (int shift = 0; shift < 24; shift += 8)
        most = std::max(
            most, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
    return most;
}

std::uint32_t PixelOf(cairo_surface_t* picture, int x, int y) {
    cairo_surface_flush(picture);
    const int stride = cairo_image_surface_get_stride(picture) / 4;
    return reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(picture))[y * stride + x];
}

Rect Dense(const Rect& logical) {
    return {logical.x * kScale, logical.y * kScale, logical.width * kScale, logical.height * kScale};
}

void PrintTo(const Likeness& l, std::ostream* out) {
    *out << l.telling << " telling pixels, " << l.likeDense << " like the dense drawing, " << l.likeBlownUp
         << " like the ordinary one blown up";
}

// What the screen shows with its top-left device pixel at `origin`, against what it would
// show with the dense drawings (`dense`) and with the ordinary ones blown up (`blownUp`, of
// the same size): over their opaque pixels away from the edge, and none inside `leaveOut`
// (device pixels of the pictures).
Likeness Compare(const ScreenImage& shown, Point origin, cairo_surface_t* dense, cairo_surface_t* blownUp,
                 const std::vector<Rect>& leaveOut) {
    Likeness likeness;
    if (dense == nullptr || blownUp == nullptr) return likeness;
    const int width = cairo_image_surface_get_width(dense);
    const int height = cairo_image_surface_get_height(dense);
    for (int y = 1; y + 1 < height; ++y) {
        for (int x = 1; x + 1 < width; ++x) {
            if (std::any_of(leaveOut.begin(), leaveOut.end(), [&](const Rect& r) {
                    return r.Contains({x, y});
                }))
                continue;
            const std::uint32_t d = PixelOf(dense, x, y);
            const std::uint32_t b = PixelOf(blownUp, x, y);
            if (d >> 24 != 0xFF || b >> 24 != 0xFF || Distance(d, b) <= kTelling) continue;
            ++likeness.telling;
            const std::uint32_t s = shown.At(origin.x + x, origin.y + y);
            likeness.likeDense += Distance(s, d) <= kNear ? 1 : 0;
            likeness.likeBlownUp += Distance(s, b) <= kNear ? 1 : 0;
        }
    }
    return likeness;
}

// The same for picture `id` alone.
Likeness Compare(const ScreenImage& shown, Point origin, int id, const std::vector<Rect>& leaveOut) {
    CairoSurface dense = LoadPngImage(id, kScale);
    if (dense == nullptr || ImageScale(dense.get()) != kScale) return {};
    return Compare(shown, origin, dense.get(), BlownUp(LoadPngImage(id).get()).get(), leaveOut);
}

// `paint` on a window of `size` at scale 2 with what it draws at `drawScale`: 2 draws the
// dense drawings, 1 the ordinary ones, blown up as the window shows them.
CairoSurface Painted(Size size, int drawScale, const std::function<void(cairo_t*)>& paint) {
    CairoSurface drawn(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size.width * drawScale, size.height * drawScale));
    cairo_surface_set_device_scale(drawn.get(), drawScale, drawScale);
    CairoContext cr(cairo_create(drawn.get()));
    paint(cr.get());
    cr.reset();
    cairo_surface_flush(drawn.get());
    return drawScale == kScale ? std::move(drawn) : BlownUp(drawn.get());
}

// Enough telling pixels to be sure, nearly all of them showing the dense drawing.
bool ShowsTheDenseDrawing(const Likeness& l) {
    return l.telling >= 100 && l.likeDense * 100 >= l.telling * 95 && l.likeBlownUp * 100 <= l.telling * 5;
}
