#pragma once

#include <X11/Xlib.h>

#include <optional>

#include "platform/x11/X11Messages.h"

// The window message an X event carries for `window`, if any: a client message of
// format 32 and type `messageType` whose window field is `window`.
std::optional<WindowMessage> ReadWindowMessage(const XEvent& event, Atom messageType, Window window);

// The client message that carries `message` to `window`.
XEvent MakeWindowMessageEvent(const WindowMessage& message, Atom messageType, Window window);
