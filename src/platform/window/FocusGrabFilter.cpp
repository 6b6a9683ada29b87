#include "platform/window/FocusGrabFilter.h"

#include <X11/extensions/XInput2.h>
#include <gdk/gdkx.h>

#include <set>
#include <utility>

namespace {

// The focus change of one X event, read from the core event or from its XInput 2 form
// (the toolkit takes focus changes from either); `mode` points into the event.
struct FocusChange {
    bool in = false;
    int* mode = nullptr;
    int source = 0;  // 0 core, 1 XInput 2: each reports a grab in its own events
    unsigned long window = 0;
};

bool IsGrab(int mode) {
    return mode == NotifyGrab || mode == XINotifyPassiveGrab;
}

bool IsUngrab(int mode) {
    return mode == NotifyUngrab || mode == XINotifyPassiveUngrab;
}

}  // namespace

struct FocusGrabFilter::State {
    int inputOpcode = -1;
    // The sources and windows whose focus-out for a grab was dropped, so that the focus-in
    // at its end goes too. The server tells each window on the focus's way of a grab: the
    // toplevel and the toolkit's focus window inside it, when that one has the focus.
    std::set<std::pair<int, unsigned long>> held;

    FocusChange Read(XEvent* event) const {
        if (event->type == FocusIn || event->type == FocusOut)
            return {event->type == FocusIn, &event->xfocus.mode, 0, event->xfocus.window};
        if (event->type != GenericEvent || event->xcookie.extension != inputOpcode ||
            event->xcookie.data == nullptr)
            return {};
        if (event->xcookie.evtype != XI_FocusIn && event->xcookie.evtype != XI_FocusOut) return {};
        auto* focus = static_cast<XIFocusInEvent*>(event->xcookie.data);
        return {event->xcookie.evtype == XI_FocusIn, &focus->mode, 1, focus->event};
    }

    // True when the event goes no further.
    bool Filter(XEvent* event) {
        FocusChange change = Read(event);
        if (change.mode == nullptr) return false;
        const std::pair<int, unsigned long> where{change.source, change.window};
        if (!change.in && IsGrab(*change.mode)) {
            held.insert(where);
            return true;
        }
        if (change.in && IsUngrab(*change.mode) && held.erase(where) != 0) return true;
        if (!change.in && *change.mode == NotifyWhileGrabbed && held.erase(where) != 0) {
            // The focus really left during the grab: the toolkit, which was never told of
            // the grab, hears of it as a plain change.
            *change.mode = NotifyNormal;
        }
        return false;
    }
};

FocusGrabFilter::FocusGrabFilter(GdkWindow* toplevel)
    : m_state(std::make_unique<State>()),
      m_filter(toplevel, [state = m_state.get()](XEvent& xevent) { return state->Filter(&xevent); }) {
    int event = 0, error = 0;
    if (!XQueryExtension(GDK_WINDOW_XDISPLAY(toplevel), "XInputExtension", &m_state->inputOpcode, &event,
                         &error))
        m_state->inputOpcode = -1;
}

FocusGrabFilter::~FocusGrabFilter() = default;
