#pragma once

#include <chrono>
#include <functional>

class Dialog;

// The main loop in ui tests: it runs while a test waits (support/Wait.h), so that its
// windows answer.

// Runs everything that the main loop has pending.
void PumpEvents();

// Makes WaitUntil run the main loop between its checks: an iteration that returns after
// an event or a few milliseconds, so that what only the X server shows (pixels, window
// places) is looked at too.
void WaitOnTheMainLoop();

// Makes `dialog` the active window, as the X server and the dialog itself see it, and waits
// until it is and `also` holds. The request goes again every second meanwhile: a busy window
// manager may drop one.
bool BringToFront(Dialog& dialog, const std::function<bool()>& also = {},
                  std::chrono::milliseconds deadline = std::chrono::seconds(20));
