#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Geometry.h"

typedef struct _XDisplay Display;

// A window of another X client, for ui tests: a plain window that takes the focus and
// records the keys pressed in it, or a panel that reserves a band at an edge of the
// screen (a strut), as taskbars do.
class ForeignWindow {
public:
    enum class Edge { Nowhere, Left, Bottom };

    // A top-level window at `rect` in `colour`; with an edge, a dock that reserves its
    // width (Left) or height (Bottom) there.
    ForeignWindow(const Rect& rect, std::uint32_t colour, Edge edge = Edge::Nowhere);
    ~ForeignWindow();
    ForeignWindow(const ForeignWindow&) = delete;
    ForeignWindow& operator=(const ForeignWindow&) = delete;

    unsigned long Id() const { return m_window; }
    // Mapped and viewable, within a deadline.
    bool Show();
    // Clicked into, as a user does to make it active; waits until it has the focus.
    bool Activate();
    bool HasFocus();
    // The keys pressed in the window so far ("F10", "a").
    const std::vector<std::string>& Keys();

    // Grabs `keysym` on the root window for this client, with no modifiers; false when
    // the server refused.
    bool GrabKey(unsigned long keysym);
    void UngrabKey(unsigned long keysym);

private:
    void ReadEvents();

    Display* m_display = nullptr;
    unsigned long m_window = 0;
    std::vector<std::string> m_keys;
};
