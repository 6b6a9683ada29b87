/*
 * Each object owns one level of GDK's error trap stack: construction pushes it, and either End or
 * the destructor pops it, with m_open making sure that this happens once.
 */
#include "platform/x11/X11ErrorTrap.h"

#include <gdk/gdkx.h>

X11ErrorTrap::X11ErrorTrap() {
    gdk_x11_display_error_trap_push(gdk_display_get_default());
}

X11ErrorTrap::~X11ErrorTrap() {
    if (m_open) gdk_x11_display_error_trap_pop_ignored(gdk_display_get_default());
}

bool X11ErrorTrap::End() {
    if (!m_open) return true;
    m_open = false;
    return gdk_x11_display_error_trap_pop(gdk_display_get_default()) == 0;
}
