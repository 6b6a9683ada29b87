#pragma once

class Dialog;

// Makes the window of `dialog` (made already) one that lies over another window for show:
// it never takes the keyboard focus, neither when it shows nor on a click, and stays out of
// taskbars and pagers, so the window below keeps its keys.
void MakeOverlayWindow(const Dialog& dialog);
