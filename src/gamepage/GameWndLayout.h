#pragma once

#include "platform/core/Geometry.h"

// Where the game window goes in a host whose client rectangle is `hostClient`:
// all of it for a layout of 1 (any value but 0), all of it below the caption band
// for 0. A host lower than the band leaves a rectangle of height 0.
Rect GameWndPlacement(const Rect& hostClient, long layout);
