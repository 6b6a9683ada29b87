#include "uikit/SkinImage.h"

#include "uikit/PngImage.h"
#include "uikit/SkinScale.h"

cairo_surface_t* SkinImage::At(int windowScale) {
    const auto index = static_cast<std::size_t>(SkinScaleFor(windowScale) - 1);
    if (!m_loaded[index]) {
        // A picture that does not load is not tried again at every paint.
        m_bitmaps[index].LoadFromResource(m_id, windowScale);
        m_loaded[index] = true;
    }
    return m_bitmaps[index].Bitmap();
}

cairo_surface_t* SkinImage::For(cairo_t* cr) {
    return At(DeviceScaleOf(cr));
}
