/*
 * Acts as a separate X client with its own display connection, so that tests can see how our
 * windows behave beside another program's. The constructor sets all hints and properties before
 * Show maps the window. Nothing reads the connection in the background: events are taken in only
 * when HasFocus or Keys calls ReadEvents. When the display cannot be opened, m_display stays null
 * and Show, HasFocus and GrabKey return false.
 */
#include "support/ForeignWindow.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "support/ScreenPixels.h"
#include "support/Wait.h"
#include "support/XInput.h"

namespace {

Atom Intern(Display* display, const char* name) {
    return XInternAtom(display, name, False);
}

// Keeps a refused request from ending the test program: the caller looks at the result.
int g_lastError = 0;
int RecordError(Display*, XErrorEvent* error) {
    g_lastError = error->error_code;
    return 0;
}

}  // namespace

ForeignWindow::ForeignWindow(const Rect& rect, std::uint32_t colour, Edge edge)
    : m_display(XOpenDisplay(nullptr)) {
    if (m_display == nullptr) return;
    XSetWindowAttributes attributes{};
    // The server paints this background itself, so no Expose event has to be handled.
    attributes.background_pixel = colour;
    attributes.event_mask = KeyPressMask | ButtonPressMask | FocusChangeMask;
    m_window =
        XCreateWindow(m_display, DefaultRootWindow(m_display), rect.x, rect.y,
                      static_cast<unsigned>(rect.width), static_cast<unsigned>(rect.height), 0,
                      CopyFromParent, InputOutput, CopyFromParent, CWBackPixel | CWEventMask, &attributes);
    XWMHints hints{};
    hints.flags = InputHint;
    hints.input = True;
    XSetWMHints(m_display, m_window, &hints);
    XSizeHints place{};
    // Marks place and size as the user's own choice, which window managers tend to respect over
    // their own placement.
    place.flags = USPosition | USSize;
    place.x = rect.x;
    place.y = rect.y;
    place.width = rect.width;
    place.height = rect.height;
    XSetWMNormalHints(m_display, m_window, &place);
    if (edge != Edge::Nowhere) {
        Atom dock = Intern(m_display, "_NET_WM_WINDOW_TYPE_DOCK");
        XChangeProperty(m_display, m_window, Intern(m_display, "_NET_WM_WINDOW_TYPE"), XA_ATOM, 32,
                        PropModeReplace, reinterpret_cast<unsigned char*>(&dock), 1);
        // left, right, top, bottom, then the start and end of each band along its edge.
        long strut[12] = {};
        // A panel at x 0, y 0, 48 wide and 600 high reserves 48 at the left, for rows 0 to 599.
        if (edge == Edge::Left) {
            strut[0] = rect.x + rect.width;
            strut[4] = rect.y;
            strut[5] = rect.y + rect.height - 1;
        } else {
            // Measured up from the screen's bottom: with a height of 768 and y 728, the band is 40
            // high.
            strut[3] = DisplayHeight(m_display, DefaultScreen(m_display)) - rect.y;
            strut[10] = rect.x;
            strut[11] = rect.x + rect.width - 1;
        }
        // Xlib takes format 32 data as an array of long, even where long has 64 bits.
        XChangeProperty(m_display, m_window, Intern(m_display, "_NET_WM_STRUT_PARTIAL"), XA_CARDINAL, 32,
                        PropModeReplace, reinterpret_cast<unsigned char*>(strut), 12);
    }
    XFlush(m_display);
}

ForeignWindow::~ForeignWindow() {
    if (m_display == nullptr) return;
    XDestroyWindow(m_display, m_window);
    XCloseDisplay(m_display);
}

bool ForeignWindow::Show() {
    if (m_display == nullptr) return false;
    XMapWindow(m_display, m_window);
    XFlush(m_display);
    return WaitUntil([&] { return ViewableRect(m_window).has_value(); });
}

bool ForeignWindow::Activate() {
    // The click arrives as a ButtonPress, which HasFocus reads while waiting. The window must be
    // large enough to contain the point (3, 3).
    return ClickInWindow(m_window, 3, 3) && WaitUntil([&] { return HasFocus(); });
}

bool ForeignWindow::HasFocus() {
    if (m_display == nullptr) return false;
    ReadEvents();
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(m_display, &focus, &revert);
    return focus == m_window;
}

const std::vector<std::string>& ForeignWindow::Keys() {
    ReadEvents();
    return m_keys;
}

void ForeignWindow::ReadEvents() {
    // The round trip brings in the events the server has already sent, so XPending sees them.
    XSync(m_display, False);
    while (XPending(m_display) > 0) {
        XEvent event;
        XNextEvent(m_display, &event);
        Time time = 0;
        if (event.type == KeyPress) {
            // Index 0 is the key without modifiers: Shift with A is recorded as "a".
            const char* name = XKeysymToString(XLookupKeysym(&event.xkey, 0));
            m_keys.push_back(name != nullptr ? name : "");
            time = event.xkey.time;
        } else if (event.type == ButtonPress) {
            time = event.xbutton.time;
        }
        // What a toolkit tells the window manager of its user's last input, which then
        // keeps other programs from taking the focus from it.
        if (time != 0) {
            long userTime = static_cast<long>(time);
            XChangeProperty(m_display, m_window, Intern(m_display, "_NET_WM_USER_TIME"), XA_CARDINAL, 32,
                            PropModeReplace, reinterpret_cast<unsigned char*>(&userTime), 1);
            XFlush(m_display);
        }
    }
}

bool ForeignWindow::GrabKey(unsigned long keysym) {
    if (m_display == nullptr) return false;
    KeyCode code = XKeysymToKeycode(m_display, keysym);
    // The handler is shared by all connections of the process, so the previous one is put back
    // below.
    auto previous = XSetErrorHandler(RecordError);
    g_lastError = 0;
    XGrabKey(m_display, code, 0, DefaultRootWindow(m_display), True, GrabModeAsync, GrabModeAsync);
    // A refusal arrives as an asynchronous error; without this round trip it would come after
    // g_lastError is read and reach the previous handler.
    XSync(m_display, False);
    XSetErrorHandler(previous);
    return g_lastError == 0;
}

void ForeignWindow::UngrabKey(unsigned long keysym) {
    if (m_display == nullptr) return;
    XUngrabKey(m_display, XKeysymToKeycode(m_display, keysym), 0, DefaultRootWindow(m_display));
    XSync(m_display, False);
}
