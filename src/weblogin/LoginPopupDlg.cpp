#include "weblogin/LoginPopupDlg.h"

#include "app/StringTable.h"
#include "platform/Screen.h"
#include "uikit/PngImage.h"
#include "weblogin/ExitConfirmation.h"
#include "weblogin/GameUrl.h"
#include "weblogin/LoginFormLayout.h"
#include "weblogin/LoginKeys.h"

using namespace login_form;

namespace {

DialogDescription FormDescription() {
    return {kSize, true, {kMinimizeButton, kCloseButton}};
}

// The picture with its colour-key pixels made transparent, as a surface of our own.
CairoSurface ColourKeyed(const CairoSurface& picture) {
    if (picture == nullptr) return nullptr;
    int width = cairo_image_surface_get_width(picture.get());
    int height = cairo_image_surface_get_height(picture.get());
    CairoSurface keyed(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    CairoContext cr(cairo_create(keyed.get()));
    cairo_set_source_surface(cr.get(), picture.get(), 0, 0);
    cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr.get());
    cairo_surface_flush(keyed.get());
    int stride = cairo_image_surface_get_stride(keyed.get()) / 4;
    auto* pixels = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(keyed.get()));
    ClearColourKey({pixels, static_cast<std::size_t>(stride) * height}, width, height, stride, kColourKey);
    cairo_surface_mark_dirty(keyed.get());
    return keyed;
}

void PaintAt(cairo_t* cr, const CairoSurface& image, const Rect& rect) {
    if (image == nullptr) return;
    cairo_set_source_surface(cr, image.get(), rect.x, rect.y);
    cairo_paint(cr);
}

}  // namespace

CLoginPopupDlg::CLoginPopupDlg(Dialog* parent)
    : Dialog(FormDescription()),
      m_parent(parent),
      m_shell(dynamic_cast<CLoginShell*>(parent)),
      m_minimizeButton(kMinimizeButton),
      m_closeButton(kCloseButton) {}

CLoginPopupDlg::~CLoginPopupDlg() = default;

void CLoginPopupDlg::DoDataExchange() {
    BindControl(m_minimizeButton);
    BindControl(m_closeButton);
}

void CLoginPopupDlg::OnInitDialog() {
    SetWindowSize(kSize);
    if (IsCompositing()) SetConstantAlpha(kConstantAlpha);
    const Rect client = GetClientRect();
    m_site = std::make_unique<WebFormLogin>(this, [this] { UpdateShape(); });
    m_site->Activate();
    m_site->SetLayoutRect(PageRect(client));
    m_site->Navigate(LoadResString(114));
    // Hidden until a document has completed.
    m_site->SetRect(Rect{});

    m_minimizeButton.SetImages(kMinimizeImages[0], kMinimizeImages[1], kMinimizeImages[2]);
    m_minimizeButton.SetWindowPos(kMinimizeRect);
    m_closeButton.SetImages(kCloseImages[0], kCloseImages[1], kCloseImages[2]);
    m_closeButton.SetWindowPos(kCloseRect);
    m_background = ColourKeyed(LoadPngImage(kBackgroundImage));
    m_minimizeFace = LoadPngImage(kMinimizeImages[0]);
    m_closeFace = LoadPngImage(kCloseImages[0]);
    UpdateShape();
}

void CLoginPopupDlg::UpdateShape() {
    CairoSurface shape(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSize.width, kSize.height));
    CairoContext cr(cairo_create(shape.get()));
    PaintAt(cr.get(), m_background, {});
    PaintAt(cr.get(), m_minimizeFace, kMinimizeRect);
    PaintAt(cr.get(), m_closeFace, kCloseRect);
    const Rect page = m_site != nullptr ? m_site->SiteRect() : Rect{};
    if (!page.IsEmpty()) {
        cairo_rectangle(cr.get(), page.x, page.y, page.width, page.height);
        cairo_set_source_rgb(cr.get(), 1, 1, 1);
        cairo_fill(cr.get());
    }
    SetShapeFromAlpha(shape.get());
}

void CLoginPopupDlg::OnPaint(cairo_t* cr) {
    PaintAt(cr, m_background, {});
}

void CLoginPopupDlg::PlaceOverShell() {
    if (!HasWindow()) return;
    if (m_parent != nullptr) MoveWindow({m_parent->GetWindowRect().x, m_parent->GetWindowRect().y});
    SetWindowSize(kSize);
    if (!IsWindowVisible()) ShowWindow(true);
}

void CLoginPopupDlg::OnWindowPosChanged() {
    if (m_parent == nullptr || !m_parent->IsWindowVisible()) return;
    // A window manager pushes a new window that sticks out of the screen back onto it,
    // away from the shell's corner (openbox). Put back once for each place of the shell,
    // so that a window manager that insists gets its way.
    const Rect shell = m_parent->GetWindowRect();
    const Point corner{shell.x, shell.y};
    const Rect form = GetWindowRect();
    if ((form.x == corner.x && form.y == corner.y) || m_putBackTo == corner) return;
    m_putBackTo = corner;
    PlaceOverShell();
}

void CLoginPopupDlg::OnCommand(int id) {
    switch (id) {
        case kMinimizeButton:
            // The form, owned by the shell, goes with it.
            if (m_parent != nullptr) m_parent->SendSysCommand(SC_MINIMIZE);
            break;
        case kCloseButton:
            ConfirmExit();
            break;
        case ID_CHECK_GAME_URL:
            CheckGameUrl();
            break;
        default:
            Dialog::OnCommand(id);
    }
}

void CLoginPopupDlg::OnSysCommand(int command) {
    if (command == SC_CLOSE)
        ConfirmExit();
    else
        Dialog::OnSysCommand(command);
}

void CLoginPopupDlg::CheckGameUrl() {
    if (!IsGameUrl(LastNavigationUrl()) || m_shell == nullptr) return;
    m_shell->EndLogin(LastNavigationUrl());
}

bool CLoginPopupDlg::PreTranslateMessage(const KeyMessage& key) {
    switch (ClassifyLoginKey(key)) {
        case LoginKey::ToPage:
            // The page's field has it, whether it uses it or not; the form never does. The
            // engine hands a key it did not use back to the window, so this runs twice
            // for such a key, with the same answer.
            DispatchKeyToFocus();
            return true;
        case LoginKey::Swallow:
            return true;
        case LoginKey::Default:
            return false;
    }
    return false;
}
