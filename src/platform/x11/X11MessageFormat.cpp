/*
 * Packs a window message into the first three long slots of an X client message and unpacks it
 * again. An event built by one function is accepted by the other when both get the same atom and
 * window.
 */
#include "platform/x11/X11MessageFormat.h"

std::optional<WindowMessage> ReadWindowMessage(const XEvent& event, Atom messageType, Window window) {
    if (event.type != ClientMessage) return std::nullopt;
    const XClientMessageEvent& client = event.xclient;
    if (client.message_type != messageType || client.format != 32 || client.window != window)
        return std::nullopt;
    return WindowMessage{client.data.l[0], client.data.l[1], client.data.l[2]};
}

XEvent MakeWindowMessageEvent(const WindowMessage& message, Atom messageType, Window window) {
    // Zeroed first, so the two slots that carry nothing, data.l[3] and data.l[4], go out as 0.
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = messageType;
    event.xclient.format = 32;
    event.xclient.data.l[0] = message.message;
    event.xclient.data.l[1] = message.wParam;
    event.xclient.data.l[2] = message.lParam;
    return event;
}
