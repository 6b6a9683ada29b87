#pragma once

// Starts GTK on X11 (Wayland sessions go through XWayland): the window system the
// client's positioned, shaped and reparented windows need. False without a display.
bool InitToolkit();
