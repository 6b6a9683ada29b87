#pragma once

#include <vector>

#include "platform/core/Geometry.h"

// What the X server shows of trays and menus, for the ui tests of both.

// The viewable icons that a system tray holds (windows that speak XEmbed, inside another
// window), in root coordinates.
std::vector<Rect> EmbeddedTrayIcons();

// The viewable windows that no window manager placed (menus, tooltips), in root
// coordinates.
std::vector<Rect> ViewablePopups();
