#pragma once

// The application's message loop: runs until PostQuitMessage. A quit posted before
// the loop runs ends it at once, as a queued quit message would.
void RunMessageLoop();
void PostQuitMessage();
