#pragma once

#include <string>

// Starts GTK on X11 (Wayland sessions go through XWayland): the window system the
// client's positioned, shaped and reparented windows need. False without a display.
bool InitToolkit();

// The name of the X display the toolkit talks to, for connections of our own to it.
std::string ToolkitDisplayName();
