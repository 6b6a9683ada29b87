/*
 * Lets go of the old image before decoding the new one, so a failed load leaves nothing behind.
 */
#include "uikit/GdiPlusBitmap.h"

#include "uikit/PngImage.h"

bool CGdiPlusBitmapResource::LoadFromResource(int id, int windowScale) {
    m_bitmap.reset();
    m_bitmap = LoadPngImage(id, windowScale);
    return m_bitmap != nullptr;
}
