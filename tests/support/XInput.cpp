#include "support/XInput.h"

#include <X11/Xlib.h>

#include <chrono>
#include <memory>
#include <string>

#include "support/ChildProcess.h"
#include "support/XHolders.h"

bool Xdotool(const std::vector<std::string>& args) {
    std::vector<std::string> argv{"/usr/bin/xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    return ChildProcess::Run(argv, {}, std::chrono::seconds(10)).exitCode == 0;
}

namespace {

bool PointerAt(int x, int y) {
    std::string where =
        ChildProcess::Run({"/usr/bin/xdotool", "getmouselocation"}, {}, std::chrono::seconds(10)).output;
    return where.starts_with("x:" + std::to_string(x) + " y:" + std::to_string(y) + " ");
}

}  // namespace

bool MoveTo(int x, int y) {
    // With --sync xdotool waits for the pointer to move, for ever when it is there already.
    return PointerAt(x, y) || Xdotool({"mousemove", "--sync", std::to_string(x), std::to_string(y)});
}

bool ClickAt(int x, int y, int clicks, int button) {
    return MoveTo(x, y) &&
           Xdotool({"click", "--repeat", std::to_string(clicks), "--delay", "80", std::to_string(button)});
}

bool PressKeys(const std::vector<std::string>& keys) {
    std::vector<std::string> args{"key"};
    args.insert(args.end(), keys.begin(), keys.end());
    return Xdotool(args);
}

bool ClickInWindow(unsigned long window, int x, int y, int button) {
    // No --sync: xdotool then waits for ever when the pointer is already there. The
    // server handles the move before the click anyway.
    return Xdotool({"mousemove", "--window", std::to_string(window), std::to_string(x), std::to_string(y),
                    "click", std::to_string(button)});
}

namespace {

bool refused = false;

int NoteRefusal(Display*, XErrorEvent* error) {
    if (error->error_code == BadAccess) refused = true;
    return 0;
}

}  // namespace

bool KeyGrabbed(const std::string& key) {
    DisplayHolder display(XOpenDisplay(nullptr));
    if (display == nullptr) return false;
    KeySym keysym = XStringToKeysym(key.c_str());
    KeyCode code = keysym != NoSymbol ? XKeysymToKeycode(display.get(), keysym) : 0;
    if (code == 0) return false;
    Window root = DefaultRootWindow(display.get());
    refused = false;
    XErrorHandler previous = XSetErrorHandler(NoteRefusal);
    // Asking must not take the key from the program in the meantime: a program that grabs it
    // between our grab and our release is refused, and keeps going without it. The server
    // grab closes that gap where the server honours it (Xwayland only pretends to, for
    // anyone but its window manager); the requests go out together, and the server runs one
    // client's requests in a row, so that the gap is none there either. Releasing a grab that
    // was refused releases nothing.
    XGrabServer(display.get());
    XGrabKey(display.get(), code, 0, root, False, GrabModeAsync, GrabModeAsync);
    XUngrabKey(display.get(), code, 0, root);
    XUngrabServer(display.get());
    XSync(display.get(), False);
    XSetErrorHandler(previous);
    return refused;
}

std::string PointerReport() {
    DisplayHolder display(XOpenDisplay(nullptr));
    if (display == nullptr) return "no X display";
    Window root = DefaultRootWindow(display.get());
    Window under = root;
    Window child = None;
    Window unusedRoot = None;
    int x = 0;
    int y = 0;
    int local = 0;
    unsigned int mask = 0;
    if (!XQueryPointer(display.get(), root, &unusedRoot, &child, &x, &y, &local, &local, &mask))
        return "the pointer is on another screen";
    while (child != None) {
        under = child;
        if (!XQueryPointer(display.get(), under, &unusedRoot, &child, &local, &local, &local, &local, &mask))
            break;
    }
    XWindowAttributes attributes{};
    XGetWindowAttributes(display.get(), under, &attributes);
    // Our own grab succeeds unless a program holds the pointer; it is let go at once.
    const int grab = XGrabPointer(display.get(), root, False, ButtonPressMask, GrabModeAsync, GrabModeAsync,
                                  None, None, CurrentTime);
    if (grab == GrabSuccess) XUngrabPointer(display.get(), CurrentTime);
    XSync(display.get(), False);
    return "the pointer at " + std::to_string(x) + "," + std::to_string(y) + " over window " +
           std::to_string(under) + " (" + std::to_string(attributes.width) + "x" +
           std::to_string(attributes.height) + "), buttons " + std::to_string(mask >> 8 & 0x1f) +
           (grab == AlreadyGrabbed ? ", held by another program" : ", held by nobody");
}
