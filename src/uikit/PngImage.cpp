#include "uikit/PngImage.h"

#include <cstring>

#include "platform/Resources.h"

namespace {

struct ByteReader {
    std::span<const std::uint8_t> bytes;
    std::size_t offset = 0;
};

cairo_status_t ReadBytes(void* closure, unsigned char* data, unsigned int length) {
    auto* reader = static_cast<ByteReader*>(closure);
    if (reader->bytes.size() - reader->offset < length) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, reader->bytes.data() + reader->offset, length);
    reader->offset += length;
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

CairoSurface DecodePng(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) return nullptr;
    ByteReader reader{bytes};
    CairoSurface decoded(cairo_image_surface_create_from_png_stream(&ReadBytes, &reader));
    if (cairo_surface_status(decoded.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
    if (cairo_image_surface_get_format(decoded.get()) == CAIRO_FORMAT_ARGB32) return decoded;

    // Pictures without alpha come as RGB24 (or grey as A8); every user wants ARGB32.
    int width = cairo_image_surface_get_width(decoded.get());
    int height = cairo_image_surface_get_height(decoded.get());
    CairoSurface argb(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    CairoContext cr(cairo_create(argb.get()));
    cairo_set_source_surface(cr.get(), decoded.get(), 0, 0);
    cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr.get());
    if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
    cairo_surface_flush(argb.get());
    return argb;
}

CairoSurface LoadPngImage(int id) {
    auto resource = LoadResource(ResourceKind::Png, id);
    if (!resource) return nullptr;
    return DecodePng(resource->Bytes());
}
