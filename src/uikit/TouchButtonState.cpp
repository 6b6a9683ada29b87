/*
 * Works out clicks and the face from three flags; a held key shows pressed wherever the mouse is.
 */
#include "uikit/TouchButtonState.h"

bool TouchButtonState::ButtonUp(bool inside) {
    bool click = m_held && inside;
    m_held = false;
    m_inside = inside;
    return click;
}

bool TouchButtonState::KeyUp() {
    bool click = m_keyHeld;
    m_keyHeld = false;
    return click;
}

ButtonFace TouchButtonState::Face() const {
    if ((m_held && m_inside) || m_keyHeld) return ButtonFace::Pressed;
    return m_inside ? ButtonFace::Hover : ButtonFace::Normal;
}
