#pragma once

enum class ButtonFace { Normal, Hover, Pressed };

// Which face an image button shows and when it clicks: hover while the mouse is on it,
// pressed while the left button, pressed on it, is held with the mouse on it, a click when
// that button is released on it. Space, while the button has the focus, presses it the same
// way: pressed while held, a click when released.
class TouchButtonState {
public:
    void MouseEnter() { m_inside = true; }
    void MouseLeave() { m_inside = false; }
    void MouseMove(bool inside) { m_inside = inside; }
    void ButtonDown() { m_held = m_inside = true; }
    // True when the release makes a click.
    bool ButtonUp(bool inside);
    void KeyDown() { m_keyHeld = true; }
    bool KeyUp();

    ButtonFace Face() const;

private:
    bool m_inside = false;
    bool m_held = false;
    bool m_keyHeld = false;
};
