/*
 * Registers one static function with GDK and gives it the address of the Installed record, through
 * which it finds the callable to run. The record sits on the heap, so that address holds from the
 * constructor to the destructor.
 */
#include "platform/x11/XEventFilter.h"

#include <gdk/gdkx.h>

#include <utility>

#include "platform/core/Holders.h"

struct XEventFilter::Installed {
    GObjectHolder<GdkWindow> window;
    // Shared with a run in progress: the filter may end its own holder.
    std::shared_ptr<Filter> filter;

    static GdkFilterReturn Run(GdkXEvent* xevent, GdkEvent*, gpointer data) {
        // This local copy keeps the callable alive until it returns, even if the call destroys the
        // record behind `data`.
        std::shared_ptr<Filter> filter = static_cast<Installed*>(data)->filter;
        return (*filter)(*static_cast<XEvent*>(xevent)) ? GDK_FILTER_REMOVE : GDK_FILTER_CONTINUE;
    }
};

XEventFilter::XEventFilter(GdkWindow* window, Filter filter)
    : m_installed(std::make_unique<Installed>(
          Installed{GObjectHolder<GdkWindow>(window != nullptr ? GDK_WINDOW(g_object_ref(window)) : nullptr),
                    std::make_shared<Filter>(std::move(filter))})) {
    gdk_window_add_filter(m_installed->window.get(), &Installed::Run, m_installed.get());
}

XEventFilter::~XEventFilter() {
    // GDK finds a filter by function and data together, so both must equal those given when it was
    // added.
    gdk_window_remove_filter(m_installed->window.get(), &Installed::Run, m_installed.get());
}
