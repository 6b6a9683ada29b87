#pragma once

#include <array>
#include <string>

#include "platform/core/Holders.h"
#include "platform/window/Dialog.h"
#include "uikit/SkinImage.h"

// The mask overlay: a dark, translucent window over the whole main frame, with a small
// animated clock and the text of string 116, shown while the user's cache cleaning runs.
// Where a compositor runs, the window itself is translucent; without one it paints the
// same look over a picture of what it covers, taken as it shows.
class CMenbanDlg : public Dialog {
public:
    CMenbanDlg();
    ~CMenbanDlg() override;

    // Makes the window, hidden, owned by `frame` so that it stays above it.
    bool Create(Dialog* frame);
    // Covers `frameRect` (screen coordinates), starts the animation and shows. Without a
    // compositor it first takes the picture of what it covers, kept until it hides.
    void ShowOver(const Rect& frameRect);
    // Stops the animation and hides; the animation goes on where it stopped next time.
    void HideOverlay();

    int AnimationStep() const { return m_step; }
    int CurrentImage() const { return m_currentImage; }

protected:
    void OnInitDialog() override;
    void OnPaint(cairo_t* cr) override;
    void OnTimer(int id) override;
    // Only the frame hides the overlay: keys and the window manager's close do nothing.
    void OnOK() override {}
    void OnCancel() override {}

private:
    // The mask with the clock and the text, as the window shows it at full opacity.
    void PaintMask(cairo_t* cr, Size client);
    SkinImage& Image(int id);

    // Resources 275 to 279: the mask and the clock's frames.
    std::array<SkinImage, 5> m_images;
    int m_currentImage;
    int m_step = 1;
    std::string m_text;
    FontDescription m_font;
    // What the overlay covers, while no compositor can show it through the window.
    CairoSurface m_snapshot;
};
