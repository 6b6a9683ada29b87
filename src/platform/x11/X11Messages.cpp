#include "platform/x11/X11Messages.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <utility>

#include "platform/x11/X11ErrorTrap.h"
#include "platform/x11/X11MessageFormat.h"

namespace {

GdkDisplay* ToolkitDisplay() {
    return gdk_display_get_default();
}

Display* XDisplay() {
    return GDK_DISPLAY_XDISPLAY(ToolkitDisplay());
}

Atom MessageAtom() {
    return gdk_x11_get_xatom_by_name_for_display(ToolkitDisplay(), "TOLVIN_WINDOW_MESSAGE");
}

// Runs `request` with X errors caught instead of ending the process; false when
// the request failed or the server reported an error.
template <typename F>
bool Trapped(F request) {
    X11ErrorTrap trap;
    bool done = request();
    return trap.End() && done;
}

}  // namespace

bool SendWindowMessage(NativeWindowId target, const WindowMessage& message) {
    XEvent event = MakeWindowMessageEvent(message, MessageAtom(), target);
    bool sent = Trapped([&] { return XSendEvent(XDisplay(), target, False, NoEventMask, &event) != 0; });
    XFlush(XDisplay());
    return sent;
}

std::optional<Rect> WindowClientRect(NativeWindowId window) {
    XWindowAttributes attributes{};
    if (!Trapped([&] { return XGetWindowAttributes(XDisplay(), window, &attributes) != 0; }))
        return std::nullopt;
    return Rect{0, 0, attributes.width, attributes.height};
}

bool IsDescendantOf(NativeWindowId window, NativeWindowId ancestor) {
    Window current = window;
    for (int depth = 0; depth < 64 && current != 0; ++depth) {
        Window root = 0, parent = 0, *children = nullptr;
        unsigned int count = 0;
        if (!Trapped([&] { return XQueryTree(XDisplay(), current, &root, &parent, &children, &count) != 0; }))
            return false;
        if (children != nullptr) XFree(children);
        if (parent == ancestor) return true;
        if (parent == root) return false;
        current = parent;
    }
    return false;
}

WindowEndWatch::WindowEndWatch(NativeWindowId window, std::function<void()> changed)
    : m_filter(nullptr, [window, changed = std::move(changed)](XEvent& event) {
          const bool ours = (event.type == DestroyNotify && event.xdestroywindow.window == window) ||
                            (event.type == ReparentNotify && event.xreparent.window == window) ||
                            (event.type == UnmapNotify && event.xunmap.window == window);
          if (ours) changed();
          return false;
      }) {
    // Another program's window: the server reports its end only to those that ask, and
    // what the toolkit itself asked of it stays asked.
    Trapped([&] {
        XWindowAttributes attributes{};
        return XGetWindowAttributes(XDisplay(), window, &attributes) != 0 &&
               XSelectInput(XDisplay(), window, attributes.your_event_mask | StructureNotifyMask) != 0;
    });
}

WindowMessageReceiver::WindowMessageReceiver(NativeWindowId window,
                                             std::function<void(const WindowMessage&)> handler)
    // Client messages reach the creator of the target window whatever their window
    // field says, so the filter watches all events and checks that field itself.
    : m_filter(nullptr, [window, type = MessageAtom(), handler = std::move(handler)](XEvent& event) {
          std::optional<WindowMessage> message = ReadWindowMessage(event, type, window);
          if (!message) return false;
          handler(*message);
          return true;
      }) {}

void SurviveXErrors() {
    // The toolkit ends the process on an error that no trap of its own holds; an
    // outer trap that lives as long as the process holds every error that no inner
    // trap takes. The toolkit puts its own error handler in place for every trap, so
    // a handler of ours would never run, only earn a warning at the next trap.
    static X11ErrorTrap outer;
}
