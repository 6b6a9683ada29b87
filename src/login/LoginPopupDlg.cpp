#include "login/LoginPopupDlg.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "app/StringTable.h"
#include "login/GameUrl.h"
#include "login/LoginFormLayout.h"
#include "login/LoginKeys.h"
#include "platform/window/Screen.h"
#include "platform/window/SurfaceShape.h"
#include "uikit/PngImage.h"
#include "uikit/SkinScale.h"

using namespace login_form;

namespace {

DialogDescription FormDescription() {
    return {kSize, true, {kMinimizeButton, kCloseButton}};
}

// The picture with its colour-key pixels made transparent.
CairoSurface ColourKeyed(CairoSurface picture) {
    if (picture == nullptr) return nullptr;
    cairo_surface_flush(picture.get());
    int width = cairo_image_surface_get_width(picture.get());
    int height = cairo_image_surface_get_height(picture.get());
    int stride = cairo_image_surface_get_stride(picture.get()) / 4;
    auto* pixels = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(picture.get()));
    ClearColourKey({pixels, static_cast<std::size_t>(stride) * height}, width, height, stride, kColourKey);
    cairo_surface_mark_dirty(picture.get());
    return picture;
}

Rect Scaled(const Rect& rect, int factor) {
    return {rect.x * factor, rect.y * factor, rect.width * factor, rect.height * factor};
}

// The rectangles of the picture's pixels with alpha, drawn at `at`, in pixels of `scale`
// to a logical pixel (a picture drawn at 1 has each of its pixels made `scale` wide).
std::vector<Rect> OpaqueRectsAt(const CairoSurface& picture, Point at, int scale) {
    std::vector<Rect> rects = OpaqueRectsOf(picture.get());
    const int factor = std::max(1, scale / ImageScale(picture.get()));
    for (Rect& rect : rects) {
        rect = Scaled(rect, factor);
        rect.x += at.x * scale;
        rect.y += at.y * scale;
    }
    return rects;
}

}  // namespace

CLoginPopupDlg::CLoginPopupDlg(Dialog* parent)
    : Dialog(FormDescription()),
      m_parent(parent),
      m_shell(dynamic_cast<CLoginShell*>(parent)),
      m_minimizeButton(kMinimizeButton),
      m_closeButton(kCloseButton) {}

CLoginPopupDlg::~CLoginPopupDlg() {
    // The window's handlers paint and shape from the members below: it goes before them.
    DestroyWindow();
}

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
    m_site->Navigate(LoadResString(IDS_LOGIN_URL));
    // Hidden until a document has completed.
    m_site->SetRect(Rect{});

    m_minimizeButton.SetImages(kMinimizeImages[0], kMinimizeImages[1], kMinimizeImages[2]);
    m_minimizeButton.SetWindowPos(kMinimizeRect);
    m_closeButton.SetImages(kCloseImages[0], kCloseImages[1], kCloseImages[2]);
    m_closeButton.SetWindowPos(kCloseRect);
    LoadPictures();
}

void CLoginPopupDlg::LoadPictures() {
    const int windowScale = ScaleFactor();
    m_pictureScale = SkinScaleFor(windowScale);
    m_background = ColourKeyed(LoadPngImage(kBackgroundImage, windowScale));
    m_pictureShape = OpaqueRectsAt(m_background, {}, m_pictureScale);
    // A background that is all colour key shows nothing; it is not kept.
    if (m_pictureShape.empty()) m_background.reset();
    for (const auto& [face, rect] :
         {std::pair{kMinimizeImages[0], kMinimizeRect}, std::pair{kCloseImages[0], kCloseRect}}) {
        std::vector<Rect> rects =
            OpaqueRectsAt(LoadPngImage(face, windowScale), {rect.x, rect.y}, m_pictureScale);
        m_pictureShape.insert(m_pictureShape.end(), rects.begin(), rects.end());
    }
    UpdateShape();
}

void CLoginPopupDlg::OnScaleChanged() {
    LoadPictures();
}

void CLoginPopupDlg::UpdateShape() {
    std::vector<Rect> shape = m_pictureShape;
    const Rect page = m_site != nullptr ? m_site->SiteRect() : Rect{};
    if (!page.IsEmpty()) shape.push_back(Scaled(page, m_pictureScale));
    SetShape(shape, m_pictureScale);
}

void CLoginPopupDlg::OnPaint(cairo_t* cr) {
    if (m_background == nullptr) return;
    cairo_set_source_surface(cr, m_background.get(), 0, 0);
    cairo_paint(cr);
}

void CLoginPopupDlg::PlaceOverShell() {
    if (!HasWindow()) return;
    if (m_parent != nullptr) {
        const Rect shell = m_parent->GetWindowRect();
        MoveWindow(m_placement.Ask({shell.x, shell.y}));
    }
    SetWindowSize(kSize);
    if (IsWindowVisible()) return;
    ShowWindow(true);
    // The keys are for the field the page puts its cursor in: the form, not the shell
    // under it, is the active window.
    SetForegroundWindow();
}

void CLoginPopupDlg::OnWindowPosChanged() {
    if (m_parent == nullptr || !m_parent->IsWindowVisible()) return;
    const Rect shell = m_parent->GetWindowRect();
    const Rect form = GetWindowRect();
    if (m_placement.AsksAgain({form.x, form.y}, {shell.x, shell.y})) PlaceOverShell();
}

void CLoginPopupDlg::OnCommand(int id) {
    switch (id) {
        case kMinimizeButton:
            // The form, owned by the shell, goes with it.
            if (m_parent != nullptr) m_parent->SendSysCommand(SC_MINIMIZE);
            break;
        case kCloseButton:
            LeaveIfConfirmed();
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
        LeaveIfConfirmed();
    else
        Dialog::OnSysCommand(command);
}

void CLoginPopupDlg::LeaveIfConfirmed() {
    if (m_shell != nullptr) m_shell->AskToLeave();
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
