/*
 * Finds tray icons and popups by asking the X server for its window tree, not the toolkit. Both
 * queries open a connection of their own for the one call, list windows with Children and turn
 * them into root-coordinate rectangles with Viewable. Without a display they return an empty list.
 */
#include "support/TrayWindows.h"
#include "support/XHolders.h"

#include <X11/Xlib.h>

#include <functional>
#include <memory>
#include <optional>

namespace {

std::vector<Window> Children(Display* display, Window window) {
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count)) return {};
    // Xlib allocated the list; the holder frees it after the returned vector has copied the ids.
    XFreeHolder<Window> held(children);
    return {children, children + count};
}

std::optional<Rect> Viewable(Display* display, Window window, bool* overrideRedirect = nullptr) {
    XWindowAttributes attributes;
    // IsViewable also requires every ancestor to be mapped, so an icon in a hidden tray is left
    // out.
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable)
        return std::nullopt;
    if (overrideRedirect != nullptr) *overrideRedirect = attributes.override_redirect;
    int x = 0;
    int y = 0;
    Window child = 0;
    // The attributes give a position relative to the parent, so the window's own origin is
    // translated instead: a borderless icon at 4,2 in a tray at 1000,0 comes out as 1004,2.
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    return Rect{x, y, attributes.width, attributes.height};
}

// Toolkits keep input-only windows of their own off the screen (GTK for its menus' grabs).
bool HasOutput(Display* display, Window window) {
    XWindowAttributes attributes;
    return XGetWindowAttributes(display, window, &attributes) && attributes.c_class == InputOutput;
}

bool HasProperty(Display* display, Window window, Atom property) {
    int count = 0;
    XFreeHolder<Atom> properties(XListProperties(display, window, &count));
    for (int i = 0; i < count; ++i)
        if (properties.get()[i] == property) return true;
    return false;
}

}  // namespace

std::vector<Rect> EmbeddedTrayIcons() {
    DisplayHolder display(XOpenDisplay(nullptr));
    if (display == nullptr) return {};
    Display* d = display.get();
    Atom xembedInfo = XInternAtom(d, "_XEMBED_INFO", False);
    Window root = DefaultRootWindow(d);
    std::vector<Rect> icons;
    // A std::function, because the lambda has to call itself by name.
    std::function<void(Window)> walk = [&](Window window) {
        for (Window child : Children(d, window)) {
            // A toplevel may carry the property too (a plug not yet embedded): only
            // windows below a toplevel count.
            if (window != root && HasProperty(d, child, xembedInfo)) {
                if (std::optional<Rect> rect = Viewable(d, child)) icons.push_back(*rect);
            } else {
                // Toplevels are searched even when they carry the property, while a matched icon
                // is not searched further, so nested windows of one icon do not count twice.
                walk(child);
            }
        }
    };
    walk(root);
    return icons;
}

std::vector<Rect> ViewablePopups() {
    DisplayHolder display(XOpenDisplay(nullptr));
    if (display == nullptr) return {};
    std::vector<Rect> popups;
    for (Window child : Children(display.get(), DefaultRootWindow(display.get()))) {
        bool overrideRedirect = false;
        std::optional<Rect> rect = Viewable(display.get(), child, &overrideRedirect);
        if (rect && overrideRedirect && HasOutput(display.get(), child)) popups.push_back(*rect);
    }
    return popups;
}
