#pragma once

#include <array>
#include <string>

#include "platform/window/Dialog.h"
#include "uikit/SkinImage.h"
#include "uikit/TouchButton.h"

// The client's skinned yes/no confirmation: a caption, a short text, OK, Cancel and a close
// button on a dark panel. DoModal gives IDOK only for the OK button; Cancel, the close
// button, Escape and the window manager's close give IDCANCEL. The panel drags the box.
// The close button has the focus when the box opens; Tab moves it, Space presses it.
class CCustomMessageBox : public Dialog {
public:
    // The box picks its own owner when it runs (the active dialog, or none), whatever the
    // caller passes.
    explicit CCustomMessageBox(Dialog* parent = nullptr);

    void SetMessage(const std::string& caption, const std::string& text);

    const std::string& Caption() const { return m_caption; }
    const std::string& Text() const { return m_text; }
    // Whether the last paint had to cut the caption or the text with an ellipsis.
    bool CaptionWasCut() const { return m_captionCut; }
    bool TextWasCut() const { return m_textCut; }

protected:
    void DoDataExchange() override;
    void OnInitDialog() override;
    void OnPaint(cairo_t* cr) override;
    void OnCommand(int id) override;
    HitTest OnHitTest(Point) override { return HitTest::Caption; }

private:
    // In the order of message_box::kButtons.
    std::array<CTouchButton*, 3> Buttons() { return {&m_okButton, &m_cancelButton, &m_closeButton}; }

    CTouchButton m_okButton;
    CTouchButton m_cancelButton;
    CTouchButton m_closeButton;
    SkinImage m_background;
    std::string m_caption;
    std::string m_text;
    bool m_captionCut = false;
    bool m_textCut = false;
};
