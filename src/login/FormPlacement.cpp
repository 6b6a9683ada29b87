/*
 * Remembers the last corner asked for and the last one corrected, so repeated requests come to an
 * end.
 */
#include "login/FormPlacement.h"

Point FormPlacement::Ask(Point corner) {
    m_asked = corner;
    return corner;
}

bool FormPlacement::AsksAgain(Point form, Point corner) {
    if (form == corner) return false;
    if (m_asked != corner) return true;
    // The form asked for this corner but sits elsewhere: the first such call returns true, the
    // next false.
    if (m_putBackTo == corner) return false;
    m_putBackTo = corner;
    return true;
}
