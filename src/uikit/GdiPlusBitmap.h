#pragma once

#include "platform/core/Holders.h"

// One decoded image, owned; empty (null) until loaded.
class CGdiPlusBitmap {
public:
    CGdiPlusBitmap() = default;
    virtual ~CGdiPlusBitmap() = default;
    CGdiPlusBitmap(const CGdiPlusBitmap&) = delete;
    CGdiPlusBitmap& operator=(const CGdiPlusBitmap&) = delete;

    cairo_surface_t* Bitmap() const { return m_bitmap.get(); }

protected:
    CairoSurface m_bitmap;
};

// A bitmap decoded from a PNG resource of the executable. The decoded pixels are a copy,
// so nothing of the resource needs to stay with it.
class CGdiPlusBitmapResource : public CGdiPlusBitmap {
public:
    // Drops what an earlier load left, then decodes resource `id` as drawn for a window of
    // `windowScale` (LoadPngImage); false (and empty) when there is no such resource, it is
    // empty or it does not decode.
    bool LoadFromResource(int id, int windowScale = 1);
};
