#include "uikit/TouchButton.h"

#include <algorithm>

#include "uikit/ColorMatrix.h"
#include "uikit/PngImage.h"
#include "uikit/SkinScale.h"

namespace {

// The tooltip's initial delay; it stays for ten times as long.
constexpr unsigned kToolTipDelay = 2000;

// A copy of `image` with the hover matrix applied to its colours, at the same scale.
CairoSurface Brightened(cairo_surface_t* image) {
    if (image == nullptr) return nullptr;
    int width = cairo_image_surface_get_width(image);
    int height = cairo_image_surface_get_height(image);
    CairoSurface face(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    const int scale = ImageScale(image);
    cairo_surface_set_device_scale(face.get(), scale, scale);
    CairoContext cr(cairo_create(face.get()));
    cairo_set_source_surface(cr.get(), image, 0, 0);
    cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr.get());
    cr.reset();
    cairo_surface_flush(face.get());
    int stride = cairo_image_surface_get_stride(face.get()) / 4;
    auto* pixels = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(face.get()));
    for (int y = 0; y < height; ++y)
        ApplyColorMatrix(HoverMatrix(),
                         {pixels + static_cast<std::size_t>(y) * stride, static_cast<std::size_t>(width)});
    cairo_surface_mark_dirty(face.get());
    return face;
}

// The skins' pale gold, in a dotted line a few pixels inside the face, every other pixel
// lit: it shows on the jade and ink faces alike and leaves their own gold edge free.
void PaintFocusMark(cairo_t* cr, const Rect& face) {
    int inset = std::min(3, std::min(face.width, face.height) / 4);
    Rect mark{inset, inset, face.width - 2 * inset, face.height - 2 * inset};
    if (mark.width < 2 || mark.height < 2) return;
    for (int x = mark.x; x < mark.Right(); x += 2) {
        cairo_rectangle(cr, x, mark.y, 1, 1);
        cairo_rectangle(cr, x, mark.Bottom() - 1, 1, 1);
    }
    for (int y = mark.y + 2; y < mark.Bottom() - 1; y += 2) {
        cairo_rectangle(cr, mark.x, y, 1, 1);
        cairo_rectangle(cr, mark.Right() - 1, y, 1, 1);
    }
    cairo_set_source_rgb(cr, 0xE8 / 255.0, 0xD6 / 255.0, 0xA0 / 255.0);
    cairo_fill(cr);
}

}  // namespace

CTouchButton::CTouchButton(int id) : Control(id) {
    UseHandCursor();
}

void CTouchButton::SetImages(int normal, int hover, int pressed) {
    m_hoverImage = std::make_unique<SkinImage>(hover);
    m_normalImage = std::make_unique<SkinImage>(normal);
    m_pressedImage = std::make_unique<SkinImage>(pressed);
    m_faces = {};
    // The faces for the window's scale are made here: decoding and the colour matrix do not
    // run while painting, unless the window moves to a screen of another scale.
    FacesAt(ScaleFactor());
}

const CTouchButton::Faces& CTouchButton::FacesAt(int windowScale) {
    Faces& faces = m_faces[static_cast<std::size_t>(SkinScaleFor(windowScale) - 1)];
    if (faces.made || m_normalImage == nullptr) return faces;
    // Loaded in the order hover, normal, pressed.
    cairo_surface_t* hover = m_hoverImage->At(windowScale);
    faces.normal = ShareSurface(m_normalImage->At(windowScale));
    faces.pressed = ShareSurface(m_pressedImage->At(windowScale));
    faces.hover = Brightened(hover);
    faces.made = true;
    return faces;
}

void CTouchButton::SetToolTipText(const std::string& text, bool activate) {
    if (text.empty()) return;
    if (m_toolTip == nullptr) {
        m_toolTip = std::make_unique<Tooltip>(*m_toolTipClock);
        m_toolTip->SetInitialDelay(kToolTipDelay);
    }
    m_toolTipText = text;
    m_toolTip->SetText(text);
    m_toolTip->Activate(activate);
}

void CTouchButton::OnPaint(cairo_t* cr) {
    const Faces& faces = FacesAt(DeviceScaleOf(cr));
    cairo_surface_t* face = nullptr;
    switch (m_state.Face()) {
        case ButtonFace::Normal:
            face = faces.normal.get();
            break;
        case ButtonFace::Hover:
            face = faces.hover.get();
            break;
        case ButtonFace::Pressed:
            face = faces.pressed.get();
            break;
    }
    Rect area = GetClientRect();
    if (face != nullptr) {
        const Size size = ImageSize(face);
        area = {0, 0, size.width, size.height};
        cairo_set_source_surface(cr, face, 0, 0);
        cairo_rectangle(cr, 0, 0, area.width, area.height);
        cairo_fill(cr);
    }
    if (ShowsFocus()) PaintFocusMark(cr, area);
}

void CTouchButton::Refresh(ButtonFace before) {
    if (m_state.Face() != before) Invalidate();
}

void CTouchButton::OnMouseEnter(Point at) {
    ButtonFace before = m_state.Face();
    m_state.MouseEnter();
    Refresh(before);
    // Each entry makes a fresh tooltip, turned on, with the text given last: a tooltip that
    // was set up inactive turns on at the first hover.
    if (m_toolTip == nullptr) return;
    m_toolTip.reset();
    SetToolTipText(std::string(m_toolTipText), true);
    m_toolTip->PointerEntered(ClientToScreen(at));
}

void CTouchButton::OnMouseLeave() {
    ButtonFace before = m_state.Face();
    m_state.MouseLeave();
    Refresh(before);
    if (m_toolTip != nullptr) m_toolTip->Hide();
}

void CTouchButton::OnMouseMove(Point at) {
    ButtonFace before = m_state.Face();
    m_state.MouseMove(GetClientRect().Contains(at));
    Refresh(before);
    if (m_toolTip != nullptr) m_toolTip->PointerMoved(ClientToScreen(at));
}

void CTouchButton::OnLButtonDown(Point) {
    ButtonFace before = m_state.Face();
    m_state.ButtonDown();
    Refresh(before);
    if (m_toolTip != nullptr) m_toolTip->Hide();
}

void CTouchButton::OnLButtonUp(Point at) {
    ButtonFace before = m_state.Face();
    bool click = m_state.ButtonUp(GetClientRect().Contains(at));
    Refresh(before);
    // Last: the dialog may end on this command.
    if (click) NotifyParent();
}

bool CTouchButton::OnKeyDown(const KeyMessage& key) {
    if (key.key != VK_SPACE || key.control || key.alt) return false;
    ButtonFace before = m_state.Face();
    m_state.KeyDown();
    Refresh(before);
    return true;
}

bool CTouchButton::OnKeyUp(const KeyMessage& key) {
    if (key.key != VK_SPACE) return false;
    ButtonFace before = m_state.Face();
    bool click = m_state.KeyUp();
    Refresh(before);
    // Last: the dialog may end on this command.
    if (click) NotifyParent();
    return true;
}
