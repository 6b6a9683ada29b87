/*
 * Works out a dialog's keyboard focus order as positions into its control list, and steps through
 * that order by index alone, with no state kept between calls.
 */
#include "platform/window/TabOrder.h"

#include <algorithm>

std::vector<std::size_t> TabStops(std::span<const int> order, std::span<const TabCandidate> controls) {
    std::vector<std::size_t> stops;
    auto add = [&](std::size_t position) {
        if (controls[position].visible && std::find(stops.begin(), stops.end(), position) == stops.end())
            stops.push_back(position);
    };
    // An id that matches no control adds nothing. With control ids 5, 7, 5 and an order of just 5,
    // the stops are 0, 2, then 1.
    for (int id : order)
        for (std::size_t i = 0; i < controls.size(); ++i)
            if (controls[i].id == id) add(i);
    for (std::size_t i = 0; i < controls.size(); ++i)
        add(i);
    return stops;
}

std::optional<std::size_t> NextTabStop(std::size_t count, std::optional<std::size_t> focused, bool forward) {
    if (count == 0) return std::nullopt;
    if (forward) return focused && *focused + 1 < count ? *focused + 1 : 0;
    return focused && *focused > 0 ? *focused - 1 : count - 1;
}
