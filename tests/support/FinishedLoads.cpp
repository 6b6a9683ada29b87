/*
 * Finds a web view by its widget name in a dialog's client area and lists the address of each load
 * it finishes. The constructor searches the widget tree once, so the view has to exist by then;
 * without one, m_following stays false and the list empty. WaitFor searches the whole list, so a
 * load that finished before the call counts too.
 */
#include "support/FinishedLoads.h"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <algorithm>

#include "platform/window/ChildArea.h"
#include "platform/window/Dialog.h"
#include "support/Wait.h"

namespace {

struct Search {
    const char* name;
    WebKitWebView* found;
};

void LookIn(GtkWidget* widget, gpointer data) {
    auto* search = static_cast<Search*>(data);
    // gtk_container_forall cannot be stopped early, so the calls left after a match return here.
    if (search->found != nullptr) return;
    if (WEBKIT_IS_WEB_VIEW(widget) && g_strcmp0(gtk_widget_get_name(widget), search->name) == 0) {
        search->found = WEBKIT_WEB_VIEW(widget);
        return;
    }
    if (GTK_IS_CONTAINER(widget)) gtk_container_forall(GTK_CONTAINER(widget), &LookIn, search);
}

}  // namespace

FinishedLoads::FinishedLoads(Dialog& dialog, const char* name) {
    ChildArea* area = dialog.ClientArea();
    if (area == nullptr) return;
    Search search{name, nullptr};
    LookIn(area->Widget(), &search);
    if (search.found == nullptr) return;
    // Handlers run in the order they were connected: the view's own came with the view.
    m_connections.Connect<void(WebKitWebView*, WebKitLoadEvent)>(
        search.found, "load-changed", [this](WebKitWebView* view, WebKitLoadEvent event) {
            const char* uri = webkit_web_view_get_uri(view);
            if (event == WEBKIT_LOAD_FINISHED) m_urls.push_back(uri != nullptr ? uri : "");
        });
    m_following = true;
}

bool FinishedLoads::WaitFor(const std::string& url, std::chrono::milliseconds deadline) {
    return WaitUntil([&] { return std::find(m_urls.begin(), m_urls.end(), url) != m_urls.end(); }, deadline);
}
