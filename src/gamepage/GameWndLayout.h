#pragma once

#include "platform/NativeWindow.h"

// Where the game window goes in a host whose client rectangle is `hostClient`:
// all of it for a layout of 1 (any value but 0), all of it below the caption band
// for 0. A host lower than the band leaves a rectangle of height 0.
WindowRect GameWndPlacement(const WindowRect& hostClient, long layout);
