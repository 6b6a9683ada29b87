#pragma once

#include <optional>

#include "platform/core/Geometry.h"

// A press of the primary button: the server's time in milliseconds and the screen point.
struct Click {
    unsigned time = 0;
    Point at;
};

// How close in time and place two presses make a double click (the toolkit's settings).
struct DoubleClickLimits {
    unsigned time = 400;
    int distance = 5;
};

// Whether `press` is the second press of a double click after the press in `pending`, which
// then holds what the next press is measured against: a third press starts the next double
// click, it does not end another one.
bool IsDoubleClick(std::optional<Click>& pending, const Click& press, const DoubleClickLimits& limits);
