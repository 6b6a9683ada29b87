#pragma once

#include <functional>
#include <memory>

typedef struct _GdkWindow GdkWindow;
union _XEvent;

// An X event filter held like a signal connection: `filter` sees each X event that the
// toolkit reads for `window` (for every window when it is null) before the toolkit does,
// and takes the event away by returning true. It is removed when the holder goes, so no
// filter needs a static trampoline and none outlives what it calls.
class XEventFilter {
public:
    using Filter = std::function<bool(_XEvent& event)>;

    XEventFilter(GdkWindow* window, Filter filter);
    ~XEventFilter();
    XEventFilter(const XEventFilter&) = delete;
    XEventFilter& operator=(const XEventFilter&) = delete;

private:
    struct Installed;
    std::unique_ptr<Installed> m_installed;
};
