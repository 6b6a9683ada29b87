#pragma once

#include <functional>
#include <memory>

// Keys that reach us whichever window has the focus, while registered (RegisterHotKey):
// passive grabs of the keys on the root window, whatever the state of Caps Lock and Num
// Lock. A press is handed to `pressed` on the main loop, once for each press of the key
// (its auto-repeat, while it is held down, is not a press).
class GlobalHotkeys {
public:
    explicit GlobalHotkeys(std::function<void(int id)> pressed);
    ~GlobalHotkeys();  // releases every grab
    GlobalHotkeys(const GlobalHotkeys&) = delete;
    GlobalHotkeys& operator=(const GlobalHotkeys&) = delete;

    // Takes `virtualKey` (as in KeyMessage.h), without modifiers, as hotkey `id`, in place
    // of the key that `id` had. False when another program holds the key (or there is no
    // such key); nothing changes then.
    bool Register(int id, int virtualKey);
    void Unregister(int id);
    void UnregisterAll();

private:
    struct State;
    std::unique_ptr<State> m_state;
};
