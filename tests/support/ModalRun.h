#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

#include "platform/window/Dialog.h"

// Runs `dialog` modally; `act` runs once, inside the run, as soon as `ready` holds (looked at
// every 20 milliseconds). Returns DoModal's result, or -1 when `ready` never held or nothing
// ended the dialog within `deadline` (scaled as every deadline of the tests): the dialog is
// then ended, and first a dialog that runs over it, such as a confirmation box.
int RunModalWhen(Dialog& dialog, const std::function<bool()>& ready, const std::function<void()>& act,
                 std::chrono::milliseconds deadline = std::chrono::seconds(20));

// What counts as painted: two pictures of the whole window in a row the same, or, for a
// window that carries a modeless one of its own (which the window manager may restack
// while the pictures are taken), its pixel at the probe alone.
enum class Painted { WholePicture, Probe };

// Runs `dialog` modally; once its window is painted, `act` runs with the window's screen
// rectangle. Painted: as `painted` says, and its pixel at `probe` (client coordinates) shows
// `colour`. Returns as RunModalWhen does, with its deadline.
int RunModalAnd(Dialog& dialog, Point probe, std::uint32_t colour,
                const std::function<void(const Rect&)>& act, Painted painted = Painted::WholePicture);
