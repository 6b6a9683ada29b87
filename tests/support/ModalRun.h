#pragma once

#include <cstdint>
#include <functional>

#include "platform/Dialog.h"

// Runs `dialog` modally; once its window is painted, `act` runs with the window's screen
// rectangle. Painted: two pictures of the whole window in a row are the same, and its pixel
// at `probe` (client coordinates) shows `colour`. Returns DoModal's result, or -1 when
// nothing ended the dialog within 20 seconds (scaled as every deadline of the tests).
int RunModalAnd(Dialog& dialog, Point probe, std::uint32_t colour,
                const std::function<void(const Rect&)>& act);
