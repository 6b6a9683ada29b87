#pragma once

// A window of the display server as other programs name it: an X11 window id.
using NativeWindowId = unsigned long;
