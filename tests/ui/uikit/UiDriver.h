#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Dialog.h"

// What the ui tests of the window layer and the UI kit do to the screen: run the main loop,
// read pixels and window places back from the X server, and give input with xdotool.

// Runs every pending main-loop event, then pauses a moment.
void PumpEvents();

// Waits (pumping events) until `condition` holds, at most `seconds`.
bool WaitFor(const std::function<bool()>& condition, int seconds = 10);

// The colour (0xRRGGBB) that the screen shows at (x, y).
std::uint32_t ScreenPixel(int x, int y);

// The same, composed window by window from what each shows (import's way), for places
// where windows of different depths overlap.
std::uint32_t ComposedScreenPixel(int x, int y);

// Where the X server has a window, in root coordinates; nothing when it is not viewable.
std::optional<Rect> ViewableRect(unsigned long window);

// Runs xdotool with `args`; false when it failed.
bool Xdotool(const std::vector<std::string>& args);
bool ClickAt(int x, int y, int clicks = 1);

// Runs `dialog` modally; once its window is viewable and its pixel at `probe` (client
// coordinates) shows `colour`, `act` runs with the window's screen rectangle. Returns
// DoModal's result, or -1 when nothing ended the dialog within 20 seconds.
int RunModalAnd(Dialog& dialog, Point probe, std::uint32_t colour,
                const std::function<void(const Rect&)>& act);
