#pragma once

#include <string>
#include <vector>

// Input to the X server, as a user gives it, through xdotool.

// Runs xdotool with `args`; false when it failed.
bool Xdotool(const std::vector<std::string>& args);
// Moves the pointer to (x, y) and waits until it is there.
bool MoveTo(int x, int y);
// Moves the pointer to (x, y) and clicks `button` there `clicks` times.
bool ClickAt(int x, int y, int clicks = 1, int button = 1);
// Presses and releases the keys, one after another ("Tab", "shift+Tab", "a").
bool PressKeys(const std::vector<std::string>& keys);
// Moves the pointer to (x, y) inside the X window `window` and clicks `button` there.
bool ClickInWindow(unsigned long window, int x, int y, int button = 1);
// Whether a program holds the key (an X keysym name, "F10") pressed without modifiers for
// itself, as another program learns it: the X server refuses it the same grab.
bool KeyGrabbed(const std::string& key);
// What a click at the pointer meets, for a test that saw its clicks go nowhere: where the
// pointer is, the deepest window under it, and whether a program holds the pointer for itself.
std::string PointerReport();
