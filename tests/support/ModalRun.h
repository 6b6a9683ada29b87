#pragma once

#include <cstdint>
#include <functional>

#include "platform/Dialog.h"

// Runs `dialog` modally; once its window is viewable and its pixel at `probe` (client
// coordinates) shows `colour`, `act` runs with the window's screen rectangle. Returns
// DoModal's result, or -1 when nothing ended the dialog within 20 seconds.
int RunModalAnd(Dialog& dialog, Point probe, std::uint32_t colour,
                const std::function<void(const Rect&)>& act);
