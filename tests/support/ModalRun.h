#pragma once

#include <cstdint>
#include <functional>

#include "platform/window/Dialog.h"

// What counts as painted: two pictures of the whole window in a row the same, or, for a
// window that carries a modeless one of its own (which the window manager may restack
// while the pictures are taken), its pixel at the probe alone.
enum class Painted { WholePicture, Probe };

// Runs `dialog` modally; once its window is painted, `act` runs with the window's screen
// rectangle. Painted: as `painted` says, and its pixel at `probe` (client coordinates) shows
// `colour`. Returns DoModal's result, or -1 when nothing ended the dialog within 20 seconds
// (scaled as every deadline of the tests).
int RunModalAnd(Dialog& dialog, Point probe, std::uint32_t colour,
                const std::function<void(const Rect&)>& act, Painted painted = Painted::WholePicture);
