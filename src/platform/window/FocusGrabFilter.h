#pragma once

#include <memory>

#include "platform/x11/XEventFilter.h"

typedef struct _GdkWindow GdkWindow;

// Keeps keyboard grabs from looking like changes of the active window. While a client has
// the keyboard grabbed (for a passive key grab: from the press to the release of a hotkey,
// ours included), the X server tells the focused window that the focus went to the
// grabbing window, and that it came back when the grab ends. For one toplevel this filter
// drops that pair before the toolkit sees it, so that only real focus changes reach the
// window; a window that really loses the focus while the grab lasts is told so.
class FocusGrabFilter {
public:
    explicit FocusGrabFilter(GdkWindow* toplevel);
    ~FocusGrabFilter();
    FocusGrabFilter(const FocusGrabFilter&) = delete;
    FocusGrabFilter& operator=(const FocusGrabFilter&) = delete;

private:
    struct State;
    std::unique_ptr<State> m_state;
    XEventFilter m_filter;  // after the state it reads
};
