#pragma once

#include <webkit2/webkit2.h>

#include <vector>

#include "platform/core/Holders.h"
#include "platform/core/SourceHolder.h"

// The engine ends a web process with the last page in it, and a view made while that
// page was there shares its process only if the page is still there when the new view
// loads. So a view whose owner lets it go while a newer view has yet to load its first
// document (the login page, once the game page is on its way) is kept here, out of every
// window and deaf to navigations, until no view is waiting any more. The last view of
// all is kept until the main loop runs again, for a view that is made right after it.
class KeptViews {
public:
    static KeptViews& Instance();

    // A view that has yet to load its first document.
    void ViewWaits() { ++m_waiting; }
    void ViewDoneWaiting();

    // Whether a view that its owner lets go is to be kept for the process it holds.
    bool NeedsKeeping(bool lastView) const { return m_waiting > 0 || lastView; }

    void Keep(GObjectHolder<WebKitWebView> view);

    // A kept view for a new view to share the process of; null when none is kept.
    WebKitWebView* Any() const { return m_views.empty() ? nullptr : m_views.back().get(); }

    void EndProcesses();

private:
    KeptViews() = default;
    void ReleaseWhenIdle();

    int m_waiting = 0;
    std::vector<GObjectHolder<WebKitWebView>> m_views;
    SourceHolder m_release;
};
