#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

// A control of a dialog as the keyboard order sees it.
struct TabCandidate {
    int id = 0;
    bool visible = true;
};

// The positions in `controls` (in binding order) of the controls that take the focus, in
// keyboard order: those that `order` names in its order, then the others in binding order.
// Hidden controls take no focus; each control is a stop once.
std::vector<std::size_t> TabStops(std::span<const int> order, std::span<const TabCandidate> controls);

// The stop (a position among `count` stops) that Tab (forward) or Shift+Tab moves the focus to
// from the stop `focused`, or from outside the stops when none: around at either end. None
// without stops.
std::optional<std::size_t> NextTabStop(std::size_t count, std::optional<std::size_t> focused, bool forward);
