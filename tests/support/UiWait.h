#pragma once

// The main loop in ui tests: it runs while a test waits (support/Wait.h), so that its
// windows answer.

// Runs everything that the main loop has pending.
void PumpEvents();

// Makes WaitUntil run the main loop between its checks: an iteration that returns after
// an event or a few milliseconds, so that what only the X server shows (pixels, window
// places) is looked at too.
void WaitOnTheMainLoop();
