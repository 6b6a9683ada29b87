/*
 * Turns PNG bytes or resources into ARGB32 cairo surfaces that carry their skin scale as device
 * scale. LoadPngImage chooses a resource and passes its bytes to DecodePng, which feeds them to
 * cairo through ReadBytes and converts pictures that come out in another format. The size and
 * scale functions read the device scale back, so a surface straight from DecodePng counts as scale
 * 1.
 */
#include "uikit/PngImage.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

#include "platform/files/Resources.h"
#include "uikit/SkinScale.h"

namespace {

struct ByteReader {
    std::span<const std::uint8_t> bytes;
    std::size_t offset = 0;
};

cairo_status_t ReadBytes(void* closure, unsigned char* data, unsigned int length) {
    auto* reader = static_cast<ByteReader*>(closure);
    // The offset never passes the size, so the subtraction cannot wrap; a request beyond the end
    // fails whole, with nothing copied.
    if (reader->bytes.size() - reader->offset < length) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, reader->bytes.data() + reader->offset, length);
    reader->offset += length;
    return CAIRO_STATUS_SUCCESS;
}

// The RGB24 pixels, made opaque, as an ARGB32 surface over the same memory: a large
// picture is not made twice.
CairoSurface OpaqueInPlace(CairoSurface rgb, int width, int height) {
    cairo_surface_flush(rgb.get());
    unsigned char* data = cairo_image_surface_get_data(rgb.get());
    const int stride = cairo_image_surface_get_stride(rgb.get());
    for (int y = 0; y < height; ++y) {
        // The stride is in bytes and may exceed width * 4, so each row's start is worked out from
        // it.
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
        for (int x = 0; x < width; ++x)
            row[x] |= 0xFF000000u;
    }
    CairoSurface argb(cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, width, height, stride));
    static cairo_user_data_key_t pixelsOwner;
    // The new surface only borrows the pixels, so it takes the old one along and destroys it at
    // its own end. If that fails, rgb still owns its surface and frees it on return.
    if (cairo_surface_set_user_data(argb.get(), &pixelsOwner, rgb.get(), [](void* surface) {
            cairo_surface_destroy(static_cast<cairo_surface_t*>(surface));
        }) != CAIRO_STATUS_SUCCESS)
        return nullptr;
    rgb.release();
    return argb;
}

}  // namespace

CairoSurface DecodePng(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) return nullptr;
    ByteReader reader{bytes};
    CairoSurface decoded(cairo_image_surface_create_from_png_stream(&ReadBytes, &reader));
    // Cairo reports failure through an error surface, not a null pointer, so the status has to be
    // asked.
    if (cairo_surface_status(decoded.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
    const cairo_format_t format = cairo_image_surface_get_format(decoded.get());
    if (format == CAIRO_FORMAT_ARGB32) return decoded;

    // Pictures without alpha come as RGB24 (or grey as A8); every user wants ARGB32.
    int width = cairo_image_surface_get_width(decoded.get());
    int height = cairo_image_surface_get_height(decoded.get());
    if (format == CAIRO_FORMAT_RGB24) return OpaqueInPlace(std::move(decoded), width, height);
    CairoSurface argb(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    CairoContext cr(cairo_create(argb.get()));
    cairo_set_source_surface(cr.get(), decoded.get(), 0, 0);
    cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr.get());
    // A surface or context that could not be created also shows up in this status.
    if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
    cairo_surface_flush(argb.get());
    return argb;
}

CairoSurface LoadPngImage(int id, int windowScale) {
    int scale = SkinScaleFor(windowScale);
    auto resource = LoadResource(ResourceKind::Png, id, scale);
    if (!resource) {
        // A picture without a larger drawing is still better blown up than missing.
        scale = 1;
        // The scale goes back to 1 together with the drawing; left at 2, a 100 pixel wide picture
        // would measure 50.
        resource = LoadResource(ResourceKind::Png, id);
    }
    if (!resource) return nullptr;
    CairoSurface image = DecodePng(resource->Bytes());
    if (image != nullptr) cairo_surface_set_device_scale(image.get(), scale, scale);
    return image;
}

Size ImageSize(cairo_surface_t* image) {
    if (image == nullptr) return {};
    double x = 1;
    double y = 1;
    cairo_surface_get_device_scale(image, &x, &y);
    // For example, 200 by 80 pixels at device scale 2 give 100 by 40.
    return {static_cast<int>(std::lround(cairo_image_surface_get_width(image) / x)),
            static_cast<int>(std::lround(cairo_image_surface_get_height(image) / y))};
}

int ImageScale(cairo_surface_t* image) {
    if (image == nullptr) return 1;
    double x = 1;
    double y = 1;
    cairo_surface_get_device_scale(image, &x, &y);
    return static_cast<int>(std::lround(x));
}

int DeviceScaleOf(cairo_t* cr) {
    return ImageScale(cairo_get_target(cr));
}
