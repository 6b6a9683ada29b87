/*
 * Passes the pixels of an ARGB32 image surface to OpaqueRects; null or another format gives an
 * empty list.
 */
#include "platform/window/SurfaceShape.h"

#include <cstdint>

std::vector<Rect> OpaqueRectsOf(cairo_surface_t* image, ShapeKeeps keeps) {
    if (image == nullptr || cairo_image_surface_get_format(image) != CAIRO_FORMAT_ARGB32) return {};
    // Drawing still pending must reach memory before the pixels are read directly.
    cairo_surface_flush(image);
    int width = cairo_image_surface_get_width(image);
    int height = cairo_image_surface_get_height(image);
    // Cairo counts the stride in bytes, OpaqueRects in pixels of four: 400 becomes 100.
    int stride = cairo_image_surface_get_stride(image) / 4;
    const auto* pixels = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(image));
    return OpaqueRects({pixels, static_cast<std::size_t>(stride) * height}, width, height, stride, keeps);
}
