#include "platform/x11/GlobalHotkeys.h"

#include <X11/XKBlib.h>
#include <X11/keysym.h>
#include <gdk/gdkx.h>

#include <algorithm>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "platform/core/KeyMessage.h"
#include "platform/core/SourceHolder.h"
#include "platform/x11/X11ErrorTrap.h"
#include "platform/x11/XEventFilter.h"

namespace {

KeySym KeysymOf(unsigned virtualKey) {
    if (virtualKey >= VK_F1 && virtualKey <= VK_F24) return XK_F1 + (virtualKey - VK_F1);
    if ((virtualKey >= 'A' && virtualKey <= 'Z') || (virtualKey >= '0' && virtualKey <= '9'))
        return virtualKey;
    switch (virtualKey) {
        case VK_TAB:
            return XK_Tab;
        case VK_RETURN:
            return XK_Return;
        case VK_ESCAPE:
            return XK_Escape;
        case VK_SPACE:
            return XK_space;
        default:
            return NoSymbol;
    }
}

Display* ToolkitXDisplay() {
    GdkDisplay* display = gdk_display_get_default();
    return display != nullptr && GDK_IS_X11_DISPLAY(display) ? GDK_DISPLAY_XDISPLAY(display) : nullptr;
}

}  // namespace

struct GlobalHotkeys::State {
    struct Hotkey {
        int id;
        KeyCode key;
    };

    std::function<void(int)> pressed;
    Display* display = ToolkitXDisplay();
    unsigned numLock = Mod2Mask;
    std::vector<Hotkey> hotkeys;
    std::set<KeyCode> down;  // grabbed keys pressed and not yet released
    std::vector<int> waiting;
    SourceHolder delivery;
    std::optional<XEventFilter> filter;  // last: it goes first

    // The modifier states in which a key counts as pressed without modifiers.
    std::vector<unsigned> LockStates() const { return {0, LockMask, numLock, LockMask | numLock}; }

    bool Grab(KeyCode key) {
        Window window = DefaultRootWindow(display);
        X11ErrorTrap trap;
        for (unsigned state : LockStates())
            XGrabKey(display, key, state, window, False, GrabModeAsync, GrabModeAsync);
        if (trap.End()) return true;
        // Some of the grabs may be ours now; a key that another client holds stays its.
        Ungrab(key);
        return false;
    }

    void Ungrab(KeyCode key) {
        Window window = DefaultRootWindow(display);
        X11ErrorTrap trap;
        for (unsigned state : LockStates())
            XUngrabKey(display, key, state, window);
        trap.End();
        down.erase(key);
    }

    bool Held(KeyCode key) const {
        return std::any_of(hotkeys.begin(), hotkeys.end(), [&](const Hotkey& h) { return h.key == key; });
    }

    // Drops hotkey `id`, and the grab of its key when no other hotkey has that key and it
    // is not `kept`.
    void Remove(int id, KeyCode kept = 0) {
        auto found =
            std::find_if(hotkeys.begin(), hotkeys.end(), [&](const Hotkey& h) { return h.id == id; });
        if (found == hotkeys.end()) return;
        KeyCode key = found->key;
        hotkeys.erase(found);
        if (key != kept && !Held(key)) Ungrab(key);
    }

    // True when the event was a hotkey's and goes no further.
    bool Filter(const XEvent& event) {
        if (event.type != KeyPress && event.type != KeyRelease) return false;
        auto key = static_cast<KeyCode>(event.xkey.keycode);
        unsigned modifiers = event.xkey.state & (ShiftMask | ControlMask | Mod1Mask | Mod4Mask);
        if (modifiers != 0 || !Held(key)) return false;
        if (event.type == KeyRelease) {
            down.erase(key);
        } else if (down.insert(key).second) {
            for (const Hotkey& hotkey : hotkeys)
                if (hotkey.key == key) waiting.push_back(hotkey.id);
            // Handed on from the main loop, not from inside the toolkit's event reading.
            delivery.Start(0, [this] {
                Deliver();
                return false;
            });
        }
        return true;
    }

    void Deliver() {
        std::vector<int> ids = std::exchange(waiting, {});
        // The callback may end the hotkeys; what it needs stays on the stack.
        std::function<void(int)> call = pressed;
        for (int id : ids)
            call(id);
    }
};

GlobalHotkeys::GlobalHotkeys(std::function<void(int id)> pressed) : m_state(std::make_unique<State>()) {
    m_state->pressed = std::move(pressed);
    if (m_state->display == nullptr) return;
    unsigned numLock = XkbKeysymToModifiers(m_state->display, XK_Num_Lock);
    if (numLock != 0) m_state->numLock = numLock;
    m_state->filter.emplace(gdk_get_default_root_window(),
                            [state = m_state.get()](XEvent& event) { return state->Filter(event); });
}

GlobalHotkeys::~GlobalHotkeys() {
    UnregisterAll();
}

bool GlobalHotkeys::Register(int id, int virtualKey) {
    if (m_state->display == nullptr) return false;
    KeySym keysym = KeysymOf(static_cast<unsigned>(virtualKey));
    KeyCode key = keysym != NoSymbol ? XKeysymToKeycode(m_state->display, keysym) : 0;
    if (key == 0) return false;
    if (!m_state->Held(key) && !m_state->Grab(key)) return false;
    m_state->Remove(id, key);
    m_state->hotkeys.push_back({id, key});
    return true;
}

void GlobalHotkeys::Unregister(int id) {
    if (m_state->display != nullptr) m_state->Remove(id);
}

void GlobalHotkeys::UnregisterAll() {
    std::vector<State::Hotkey> hotkeys = m_state->hotkeys;
    for (const State::Hotkey& hotkey : hotkeys)
        Unregister(hotkey.id);
}
