#include "uikit/GdiPlusBitmap.h"

#include "uikit/PngImage.h"

bool CGdiPlusBitmapResource::LoadFromResource(int id) {
    m_bitmap.reset();
    m_bitmap = LoadPngImage(id);
    return m_bitmap != nullptr;
}
