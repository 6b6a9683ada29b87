#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Geometry.h"

struct MenuItem {
    int id;
    std::string text;
};

// Opens a popup menu of `items` with its top-left corner at `topLeft` on the screen and
// returns at once. Where it would stick out, it slides back onto the screen sideways and
// opens upwards from `topLeft` at the bottom. Either button picks an item. Once the menu has closed and its
// window is gone, `chosen` gets the id of the item picked; a menu dismissed without a pick (Escape, a press
// elsewhere) calls nothing.
void TrackPopupMenu(const std::vector<MenuItem>& items, Point topLeft, std::function<void(int id)> chosen);
