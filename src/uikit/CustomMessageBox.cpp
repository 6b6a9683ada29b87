/*
 * Runs a fixed-size dialog from the tables in MessageBoxLayout.h: the constructor takes the tab
 * order and ids, OnInitDialog places the buttons, OnPaint draws the panel and both texts, and
 * OnCommand lets ResultOfCommand decide whether the box ends.
 */
#include "uikit/CustomMessageBox.h"

#include <iterator>

#include "uikit/MessageBoxLayout.h"
#include "uikit/MyMemDC.h"

using namespace message_box;

CCustomMessageBox::CCustomMessageBox(Dialog*)
    : Dialog(DialogDescription{kSize, false, {std::begin(kTabOrder), std::end(kTabOrder)}}),
      m_okButton(IDOK),
      m_cancelButton(IDCANCEL),
      m_closeButton(kCloseButton),
      m_background(kBackgroundImage),
      m_caption(kDefaultCaption) {}

// Only stores the strings. The window title is copied from m_caption in OnInitDialog, so a caption
// set after that does not reach the title.
void CCustomMessageBox::SetMessage(const std::string& caption, const std::string& text) {
    m_caption = caption;
    m_text = text;
}

void CCustomMessageBox::DoDataExchange() {
    for (CTouchButton* button : Buttons())
        BindControl(*button);
}

void CCustomMessageBox::OnInitDialog() {
    SetWindowSize(kSize);
    // Drawn by the box itself, and named by it for whoever lists windows.
    SetWindowText(m_caption);
    auto buttons = Buttons();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        // Button and place are paired by position alone, so Buttons() and kButtons must change
        // together.
        const ButtonPlace& place = kButtons[i];
        buttons[i]->SetWindowPos(place.rect);
        buttons[i]->SetImages(place.normal, place.hover, place.pressed);
    }
    m_background.At(ScaleFactor());
}

void CCustomMessageBox::OnPaint(cairo_t* cr) {
    // Drawing goes to an off-screen surface that reaches `cr` only when `dc` is destroyed at the
    // end of this method.
    CMyMemDC dc(cr, GetClientRect());
    if (cairo_surface_t* background = m_background.For(dc)) {
        cairo_set_source_surface(dc, background, 0, 0);
        cairo_paint(dc);
    }
    FontDescription captionFont = MakeTextFont(kCaptionPixels, FontStyle::Bold);
    FontDescription textFont = MakeTextFont(kTextPixels, FontStyle::Regular);
    // Both cut flags are set anew by each paint; until the first one they are false.
    m_captionCut = DrawTextInBox(dc, m_caption, captionFont.get(), kCaptionBox, kCaptionColour);
    m_textCut = DrawTextInBox(dc, m_text, textFont.get(), kTextBox, kTextColour);
}

void CCustomMessageBox::OnCommand(int id) {
    if (auto result = ResultOfCommand(id)) EndDialog(*result);
}
