/*
 * Shows a dialog filled with one known colour, so that a pixel read back from the X server proves
 * that it is on the screen, and keeps a log of the commands and presses that reach it.
 */
#include "support/RecordingDialog.h"

#include <algorithm>

#include "support/ScreenPixels.h"
#include "support/Wait.h"

RecordingDialog::RecordingDialog(Size size, std::uint32_t colour, HitTest hitTest)
    : Dialog(DialogDescription{size}), m_colour(colour), m_hitTest(hitTest) {}

bool RecordingDialog::ShowAt(Point topLeft) {
    if (!HasWindow() && !Create()) return false;
    MoveWindow(topLeft);
    ShowWindow(true);
    return WaitUntil([&] { return WindowPixel(NativeWindow(), {1, 1}) == m_colour; });
}

int RecordingDialog::Count(int command) const {
    return static_cast<int>(std::count(commands.begin(), commands.end(), command));
}

void RecordingDialog::DoDataExchange() {
    for (Control* control : m_bound)
        BindControl(*control);
}

void RecordingDialog::OnPaint(cairo_t* cr) {
    // Cairo takes each channel from 0 to 1: 0x3366CC becomes 0.2, 0.4 and 0.8.
    cairo_set_source_rgb(cr, (m_colour >> 16 & 0xFF) / 255.0, (m_colour >> 8 & 0xFF) / 255.0,
                         (m_colour & 0xFF) / 255.0);
    cairo_paint(cr);
}

void RecordingDialog::OnCommand(int id) {
    commands.push_back(id);
    Dialog::OnCommand(id);
    // Called last, so that Count already includes this command.
    if (onCommand) onCommand(id);
}

HitTest RecordingDialog::OnHitTest(Point) {
    ++presses;
    return m_hitTest;
}
