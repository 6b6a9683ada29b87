/*
 * Paints a tiled mask, one clock frame and a line of text into a window laid over the frame, and
 * steps the clock from a timer. ShowOver settles before showing whether a screen picture is
 * needed. Each tick then moves m_currentImage and m_step on and invalidates the clock's place, and
 * OnPaint draws from the current image and the picture. HideOverlay stops the timer and drops the
 * picture but leaves the step for the next showing.
 */
#include "frame/CMenbanDlg.h"

#include "app/StringTable.h"
#include "frame/MenbanLayout.h"
#include "platform/window/OverlayWindow.h"
#include "platform/window/Screen.h"
#include "platform/window/ScreenCapture.h"
#include "uikit/MyMemDC.h"
#include "uikit/PngImage.h"
#include "uikit/TextFont.h"

CMenbanDlg::CMenbanDlg()
    : Dialog(DialogDescription{{200, 100}}),
      m_images{SkinImage(kMenbanMaskImage), SkinImage(kMenbanMaskImage + 1), SkinImage(kMenbanMaskImage + 2),
               SkinImage(kMenbanMaskImage + 3), SkinImage(kMenbanMaskImage + 4)},
      m_currentImage(kMenbanFirstClockImage) {}

CMenbanDlg::~CMenbanDlg() {
    // The animation's timer and the painting use the members below: the window goes first.
    DestroyWindow();
}

bool CMenbanDlg::Create(Dialog* frame) {
    if (!Dialog::Create(frame)) return false;
    ShowWindow(false);
    return true;
}

void CMenbanDlg::OnInitDialog() {
    for (SkinImage& image : m_images)
        image.At(ScaleFactor());
    m_currentImage = kMenbanFirstClockImage;
    m_step = 1;
    m_text = LoadResString(IDS_CACHE_CLEANING);
    m_font = MakeTextFont(kMenbanTextPixels, FontStyle::Regular);
    SetConstantAlpha(kMenbanConstantAlpha);
    MakeOverlayWindow(*this);
}

SkinImage& CMenbanDlg::Image(int id) {
    // The five ids are consecutive, so the distance from kMenbanMaskImage is the index; callers
    // must pass one of those five.
    return m_images[static_cast<std::size_t>(id - kMenbanMaskImage)];
}

// A second call while the window is visible keeps the picture already held, and only places the
// window and sets the timer again.
void CMenbanDlg::ShowOver(const Rect& frameRect) {
    // Without a compositor the window cannot let the frame show through: it shows a
    // picture of it instead, taken while nothing of ours covers it yet.
    if (!IsWindowVisible()) m_snapshot = IsCompositing() ? nullptr : CaptureScreenArea(frameRect);
    SetWindowPos(frameRect);
    SetTimer(kMenbanAnimationTimer, kMenbanAnimationPeriod);
    ShowWindow(true);
}

void CMenbanDlg::HideOverlay() {
    KillTimer(kMenbanAnimationTimer);
    ShowWindow(false);
    m_snapshot.reset();
}

void CMenbanDlg::OnTimer(int id) {
    if (id != kMenbanAnimationTimer) return;
    MenbanTick tick = MenbanAnimationTick(m_step);
    m_currentImage = tick.image;
    Rect client = GetClientRect();
    // The rectangle comes from the same MenbanClockRect that PaintMask places the clock by, so the
    // two must keep using the same sizes.
    InvalidateRect(
        MenbanClockRect({client.width, client.height}, ImageSize(Image(m_currentImage).At(ScaleFactor()))));
    m_step = tick.nextStep;
}

void CMenbanDlg::OnPaint(cairo_t* cr) {
    Rect client = GetClientRect();
    CMyMemDC dc(cr, {});
    // The compositor is asked again at each paint: once one runs, a picture taken earlier is
    // ignored.
    bool throughPicture = m_snapshot != nullptr && !IsCompositing();
    if (throughPicture) {
        // What a translucent window would show: the mask at the window's opacity over
        // what lies below.
        cairo_set_source_surface(dc, m_snapshot.get(), 0, 0);
        cairo_paint(dc);
        // The group makes ground, mask, clock and text fade as one layer; faded one by one, they
        // would show through each other.
        cairo_push_group(dc);
    }
    PaintMask(dc, {client.width, client.height});
    if (throughPicture) {
        cairo_pop_group_to_source(dc);
        cairo_paint_with_alpha(dc, kMenbanConstantAlpha / 255.0);
    }
}

void CMenbanDlg::PaintMask(cairo_t* cr, Size client) {
    // White stays visible wherever the mask image is missing or not opaque.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    if (cairo_surface_t* mask = Image(kMenbanMaskImage).For(cr)) {
        // Tiled from the client's top-left corner.
        cairo_set_source_surface(cr, mask, 0, 0);
        cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_REPEAT);
        cairo_paint(cr);
    }
    if (cairo_surface_t* clock = Image(m_currentImage).For(cr)) {
        Rect place = MenbanClockRect(client, ImageSize(clock));
        cairo_set_source_surface(cr, clock, place.x, place.y);
        cairo_paint(cr);
    }
    Rect text = MenbanTextRect(client);
    DrawTextInBox(cr, m_text, m_font.get(),
                  {static_cast<double>(text.x), static_cast<double>(text.y), static_cast<double>(text.width),
                   static_cast<double>(text.height)},
                  kMenbanTextColour);
}
