/*
 * Parks views their owners have let go and destroys them together from the main loop. Keeping a
 * view and the waiting count reaching zero both schedule that release. The count is read again
 * when the release runs, because a new view may have begun to wait in between; the views then stay
 * until the count next falls to zero.
 */
#include "platform/web/KeptViews.h"

#include <gtk/gtk.h>

#include <utility>

#include "platform/core/Signals.h"

KeptViews& KeptViews::Instance() {
    // Never destroyed: a view must not go after the toolkit has.
    static KeptViews* kept = new KeptViews;
    return *kept;
}

void KeptViews::ViewDoneWaiting() {
    // Below zero the count would miss the test for 0, and the kept views would stay.
    if (m_waiting > 0) --m_waiting;
    if (m_waiting == 0) ReleaseWhenIdle();
}

void KeptViews::Keep(GObjectHolder<WebKitWebView> view) {
    GtkWidget* widget = GTK_WIDGET(view.get());
    if (GtkWidget* parent = gtk_widget_get_parent(widget); parent != nullptr)
        gtk_container_remove(GTK_CONTAINER(parent), widget);
    ConnectSignal<gboolean(WebKitWebView*, WebKitPolicyDecision*, WebKitPolicyDecisionType)>(
        view.get(), "decide-policy",
        [](WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type) -> gboolean {
            if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
            webkit_policy_decision_ignore(decision);
            return TRUE;
        });
    m_views.push_back(std::move(view));
    ReleaseWhenIdle();
}

void KeptViews::EndProcesses() {
    for (GObjectHolder<WebKitWebView>& view : m_views)
        webkit_web_view_terminate_web_process(view.get());
}

void KeptViews::ReleaseWhenIdle() {
    if (m_views.empty()) return;
    m_release.Start(0, [this] {
        if (m_waiting == 0) {
            for (GObjectHolder<WebKitWebView>& view : m_views)
                gtk_widget_destroy(GTK_WIDGET(view.get()));
            m_views.clear();
        }
        return false;
    });
}
