#pragma once

#include <optional>

#include "platform/core/Geometry.h"

// Where the login form asks to be: at the shell's top-left corner. The shell's place can be
// read while the window manager still has it on its way, so the form may have asked for a
// corner the shell has left; it then asks for the shell's corner now. A window manager can
// push the form away from where it asked (openbox pushes a new window that sticks out of the
// screen back onto it); it is put back once for each corner, so that one that insists gets
// its way.
class FormPlacement {
public:
    // The form asks for `corner`; returns it.
    Point Ask(Point corner);
    // The form is at `form` and the shell's corner is `corner`: whether the form asks again.
    bool AsksAgain(Point form, Point corner);

private:
    std::optional<Point> m_asked;
    std::optional<Point> m_putBackTo;
};
