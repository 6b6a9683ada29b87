/*
 * Drives windows from outside for the ui tests: it runs the GLib main loop, reads pixels and
 * window places from the X server, and sends input through xdotool. RunModalAnd ties these
 * together: a timer running inside the dialog's own loop uses ViewableRect and ScreenPixel to tell
 * when the dialog is painted, then hands its rectangle to the caller's action. The direct reads
 * share the one connection kept by OwnDisplay, while ComposedScreenPixel and the input go through
 * child processes.
 */
#include "UiDriver.h"

#include <glib.h>
#include <gtest/gtest.h>
#include <unistd.h>

// After gtest: Xlib's macros clash with its names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>

#include "support/Process.h"
#include "support/Wait.h"

namespace {

// The static is set on the first call only, so a failed open is kept too and is not tried again.
Display* OwnDisplay() {
    static Display* display = XOpenDisplay(nullptr);
    return display;
}

}  // namespace

void PumpEvents() {
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
    usleep(2000);
}

bool WaitFor(const std::function<bool()>& condition, int seconds) {
    return WaitUntil(condition, std::chrono::seconds(seconds), PumpEvents);
}

std::uint32_t ScreenPixel(int x, int y) {
    Display* display = OwnDisplay();
    XSync(display, False);
    XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr) return 0xFFFFFFFF;
    // A real pixel keeps its low 24 bits, so it can never equal the 0xFFFFFFFF given on failure.
    std::uint32_t pixel = static_cast<std::uint32_t>(XGetPixel(image, 0, 0)) & 0xFFFFFF;
    XDestroyImage(image);
    return pixel;
}

std::uint32_t ComposedScreenPixel(int x, int y) {
    std::string crop = "1x1+" + std::to_string(x) + "+" + std::to_string(y);
    std::string text = RunProcess({"/usr/bin/import", "-window", "root", "-crop", crop, "txt:-"}).output;
    // The first line of import's text output is a header that itself starts with '#', so the
    // search begins at the line's end. Without a newline both finds give npos, which counts as
    // failure.
    std::size_t hash = text.find('#', text.find('\n'));
    if (hash == std::string::npos) return 0xFFFFFFFF;
    std::string hex = text.substr(hash + 1, text.find_first_of(" \n", hash) - hash - 1);
    // Eight bits a channel ("#RRGGBB") or sixteen ("#RRRRGGGGBBBB"): the high byte counts.
    std::size_t width = hex.size() >= 12 ? 4 : 2;
    std::uint32_t rgb = 0;
    // "#1A2B3C" is read in steps of 2 and "#1A1A2B2B3C3C" in steps of 4, two digits each time;
    // both give 0x1A2B3C.
    for (std::size_t c = 0; c < 3; ++c)
        rgb = rgb << 8 | static_cast<std::uint32_t>(std::stoul(hex.substr(c * width, 2), nullptr, 16));
    return rgb;
}

std::optional<Rect> ViewableRect(unsigned long window) {
    Display* display = OwnDisplay();
    XWindowAttributes attributes;
    if (window == 0 || !XGetWindowAttributes(display, window, &attributes) ||
        attributes.map_state != IsViewable)
        return std::nullopt;
    int x = 0;
    int y = 0;
    Window child = 0;
    // The attributes hold a place relative to the parent, which may be a window manager's frame,
    // so the window's origin is translated to the root instead.
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    return Rect{x, y, attributes.width, attributes.height};
}

bool Xdotool(const std::vector<std::string>& args) {
    std::vector<std::string> argv{"/usr/bin/xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    return RunProcess(argv, {}, std::chrono::seconds(10)).exitCode == 0;
}

bool ClickAt(int x, int y, int clicks) {
    // With --sync xdotool waits for the pointer to arrive before it clicks.
    return Xdotool({"mousemove", "--sync", std::to_string(x), std::to_string(y), "click", "--repeat",
                    std::to_string(clicks), "--delay", "80", "1"});
}

int RunModalAnd(Dialog& dialog, Point probe, std::uint32_t colour,
                const std::function<void(const Rect&)>& act) {
    struct Script {
        Dialog* dialog;
        Point probe;
        std::uint32_t colour;
        const std::function<void(const Rect&)>* act;
        bool done = false;
    } script{&dialog, probe, colour, &act};

    guint poll = g_timeout_add(
        20,
        [](gpointer data) -> gboolean {
            auto* s = static_cast<Script*>(data);
            auto rect = ViewableRect(s->dialog->NativeWindow());
            // A viewable window may still be unpainted, so the probe's colour decides; until then
            // the timer tries again every 20 ms.
            if (!rect || ScreenPixel(rect->x + s->probe.x, rect->y + s->probe.y) != s->colour)
                return G_SOURCE_CONTINUE;
            s->done = true;
            (*s->act)(*rect);
            return G_SOURCE_REMOVE;
        },
        &script);
    struct Watchdog {
        Dialog* dialog;
        bool fired = false;
    } watchdog{&dialog};
    guint watchdogSource = g_timeout_add(
        20000,
        [](gpointer data) -> gboolean {
            auto* w = static_cast<Watchdog*>(data);
            w->fired = true;
            w->dialog->EndDialog(-1);
            return G_SOURCE_REMOVE;
        },
        &watchdog);
    int result = dialog.DoModal();
    // Both timers point into this stack frame, so neither may outlive it. One that has run to its
    // end removed itself, and only the others are removed by id.
    if (!script.done) g_source_remove(poll);
    if (!watchdog.fired) g_source_remove(watchdogSource);
    // A dialog that closes before the probe shows its colour gives -1 too, whatever DoModal
    // returned.
    return script.done && !watchdog.fired ? result : -1;
}
