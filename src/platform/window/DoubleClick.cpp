/*
 * Measures each press against the one in `pending`, then either uses that one up or puts the new
 * press in its place.
 */
#include "platform/window/DoubleClick.h"

#include <cstdlib>

bool IsDoubleClick(std::optional<Click>& pending, const Click& press, const DoubleClickLimits& limits) {
    // Unsigned: the server's time wraps around after 49 days.
    bool second = pending.has_value() && press.time - pending->time <= limits.time &&
                  std::abs(press.at.x - pending->at.x) <= limits.distance &&
                  std::abs(press.at.y - pending->at.y) <= limits.distance;
    // With a limit of 400, presses at 100, 400 and 700 on one spot give false, true, false.
    if (second)
        pending.reset();
    else
        pending = press;
    return second;
}
