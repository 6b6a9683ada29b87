#include "platform/web/WebView.h"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <algorithm>
#include <utility>

#include "platform/core/Holders.h"
#include "platform/core/Signals.h"
#include "platform/core/SourceHolder.h"
#include "platform/system/DefaultBrowser.h"
#include "platform/web/KeptViews.h"
#include "platform/web/PageLoadLogic.h"
#include "platform/web/PageLoadPort.h"
#include "platform/web/PageRendering.h"
#include "platform/web/WebContext.h"
#include "platform/web/WebDownloads.h"
#include "platform/web/WebProcessRecovery.h"
#include "platform/window/ChildArea.h"

namespace {

// Our scripts run in a world of their own, so a page can neither remove the click
// listener nor post fake clicks to its handler.
constexpr const char* kScriptWorld = "tolvin";
constexpr const char* kLinkClickChannel = "tolvinLinkClick";
constexpr const char* kLinkClickScript = R"js(
document.addEventListener('click', function (event) {
    for (var node = event.target; node; node = node.parentElement) {
        if (node.tagName === 'a' || node.tagName === 'A') {
            var href = node.getAttribute('href');
            window.webkit.messageHandlers.tolvinLinkClick.postMessage(href === null ? '' : String(href));
            return;
        }
    }
});
)js";

// The page's context menu is refused where it starts, in the page: a menu refused
// later, in "context-menu", leaves the view deaf to the mouse release and to every
// click after it (WebKitGTK 2.50). The signal handler stays as the backstop.
constexpr const char* kNoContextMenuScript = R"js(
window.addEventListener('contextmenu', function (event) { event.preventDefault(); }, true);
)js";

// Frames other than the top one tell when their document has loaded; the engine's own
// load events are for the top frame only.
constexpr const char* kFrameLoadChannel = "tolvinFrameLoad";
constexpr const char* kFrameLoadScript = R"js(
if (window !== window.top) {
    var tell = function () { window.webkit.messageHandlers.tolvinFrameLoad.postMessage(String(location.href)); };
    if (document.readyState === 'complete') tell(); else window.addEventListener('load', tell);
}
)js";

using UserScript = Holder<WebKitUserScript, webkit_user_script_unref>;
using UserStyleSheet = Holder<WebKitUserStyleSheet, webkit_user_style_sheet_unref>;

constexpr const char* kNoScrollingStyle = "html, body { overflow: hidden !important; }";

// A navigation cancelled on our side (the game address, a refused download, a newer
// navigation) is no page that did not come, and neither is an address of a kind the engine
// never loads.
LoadFailure FailureOf(const GError* error) {
    if (error == nullptr || error->domain == WEBKIT_POLICY_ERROR || error->domain == WEBKIT_PLUGIN_ERROR ||
        error->domain == WEBKIT_DOWNLOAD_ERROR ||
        g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED) ||
        g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_UNKNOWN_PROTOCOL) ||
        g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED))
        return LoadFailure::Stopped;
    return LoadFailure::NoPage;
}

WebKitSettings* GameSettings(PageMotion motion) {
    WebKitSettings* settings = webkit_settings_new();
    webkit_settings_set_media_playback_requires_user_gesture(settings, FALSE);
    // A page's full screen takes the engine's own way: it asks the window manager
    // to make our top-level window full screen. A window inside a host has no window
    // manager, so there the page just fills our window. (Refusing the request in
    // "enter-fullscreen" instead leaves the engine in a state in which it crashes
    // soon after the view is destroyed; WebKitGTK 2.50.)
    webkit_settings_set_enable_fullscreen(settings, TRUE);
    // A page opens new windows only from a click, never on its own.
    webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);
    ApplyRendering(settings, motion);
    return settings;
}

WebKitWebView* NewView(WebKitUserContentManager* content, PageMotion motion) {
    GObjectHolder<WebKitSettings> settings(GameSettings(motion));
    GObjectHolder<WebKitWebsitePolicies> policies(
        webkit_website_policies_new_with_policies("autoplay", WEBKIT_AUTOPLAY_ALLOW, nullptr));
    WebKitWebView* related = LiveViews().empty() ? KeptViews::Instance().Any() : LiveViews().front();
    if (related != nullptr) {
        return WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "related-view", related,
                                            "user-content-manager", content, "settings", settings.get(),
                                            "website-policies", policies.get(), nullptr));
    }
    return WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", SharedContext(),
                                        "user-content-manager", content, "settings", settings.get(),
                                        "website-policies", policies.get(), nullptr));
}

}  // namespace

struct WebView::Parts : PageLoadPort {
    explicit Parts(const WebViewOptions& options) : options(options) {}

    void LoadUrl(const std::string& url) override { webkit_web_view_load_uri(view.get(), url.c_str()); }
    void LoadHtml(const std::string& html, const std::string& url) override {
        webkit_web_view_load_alternate_html(view.get(), html.c_str(), url.c_str(), nullptr);
    }
    void StartRetryTimer(unsigned milliseconds) override {
        retry.Start(milliseconds, [this] {
            if (widgetAlive) load.RetryDue();
            return false;
        });
    }
    void CancelRetryTimer() override { retry.Cancel(); }
    void PageCompleted() override {
        DoneWaiting();
        if (!documentComplete) return;
        const char* uri = webkit_web_view_get_uri(view.get());
        documentComplete(uri != nullptr ? uri : "");
    }

    WebViewOptions options;
    GObjectHolder<WebKitUserContentManager> content{webkit_user_content_manager_new()};
    GObjectHolder<WebKitWebView> view;
    bool widgetAlive = true;
    // The first document has not finished loading yet.
    bool waiting = true;
    // Handlers on the view, and on its content manager.
    SignalConnections viewSignals;
    SignalConnections contentSignals;
    bool listensToFrames = false;
    std::function<bool(const std::string&)> beforeNavigate;
    std::function<void()> documentCommitted;
    std::function<void(const std::string&)> documentComplete;
    std::function<void(const std::string&)> frameDocumentComplete;
    std::function<void(const std::string&)> linkClicked;
    std::function<void(bool)> fullScreen;
    bool pageFullScreen = false;
    PageLoadLogic load{*this, options.loadingPage, options.unreachablePage, options.stoppedPage};
    // The pause before the logic's next retry; it goes before the logic does.
    SourceHolder retry;

    gboolean FullScreenChanged(bool entered) {
        pageFullScreen = entered;
        if (fullScreen) fullScreen(entered);
        return FALSE;  // the engine goes on its own way
    }

    void Connect();
    void ListenToFrames();
    void DoneWaiting() {
        if (std::exchange(waiting, false)) KeptViews::Instance().ViewDoneWaiting();
    }
    void Forget() {
        auto& live = LiveViews();
        live.erase(std::remove(live.begin(), live.end(), view.get()), live.end());
        widgetAlive = false;
        retry.Cancel();
        DoneWaiting();
    }
};

void WebView::Parts::Connect() {
    gpointer v = view.get();
    viewSignals.Connect<gboolean(WebKitWebView*, WebKitPolicyDecision*, WebKitPolicyDecisionType)>(
        v, "decide-policy",
        [this](WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type) -> gboolean {
            if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE)
                return RefuseDownloadResponse(WEBKIT_RESPONSE_POLICY_DECISION(decision));
            if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) return FALSE;
            WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
                WEBKIT_NAVIGATION_POLICY_DECISION(decision));
            const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
            if (beforeNavigate && beforeNavigate(uri != nullptr ? uri : "")) {
                webkit_policy_decision_ignore(decision);
                return TRUE;
            }
            if (webkit_navigation_action_is_user_gesture(action)) load.UserNavigates();
            return FALSE;
        });
    // Links with a target and window.open both end here; the page gets no window.
    viewSignals.Connect<GtkWidget*(WebKitWebView*, WebKitNavigationAction*)>(
        v, "create", [](WebKitWebView*, WebKitNavigationAction* action) -> GtkWidget* {
            const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
            if (uri != nullptr) OpenInDefaultBrowser(uri);
            return nullptr;
        });
    viewSignals.Connect<void(WebKitWebView*, WebKitLoadEvent)>(v, "load-changed",
                                                               [this](WebKitWebView*, WebKitLoadEvent event) {
                                                                   if (event == WEBKIT_LOAD_STARTED)
                                                                       load.Started();
                                                                   if (event == WEBKIT_LOAD_COMMITTED) {
                                                                       load.Committed();
                                                                       if (documentCommitted)
                                                                           documentCommitted();
                                                                   }
                                                                   if (event == WEBKIT_LOAD_FINISHED)
                                                                       load.Finished();
                                                               });
    viewSignals.Connect<gboolean(WebKitWebView*, WebKitLoadEvent, gchar*, GError*)>(
        v, "load-failed", [this](WebKitWebView*, WebKitLoadEvent, gchar* uri, GError* error) -> gboolean {
            // Only the main document's failures come here; a picture that fails is the page's own business.
            return uri != nullptr && load.MainDocumentFailed(uri, FailureOf(error));
        });
    if (!options.contextMenu) {
        viewSignals.Connect<gboolean(WebKitWebView*, WebKitContextMenu*, GdkEvent*, WebKitHitTestResult*)>(
            v, "context-menu",
            [](WebKitWebView*, WebKitContextMenu*, GdkEvent*, WebKitHitTestResult*) -> gboolean {
                return TRUE;
            });
    }
    viewSignals.Connect<void(WebKitWebView*, WebKitWebProcessTerminationReason)>(
        v, "web-process-terminated", [this](WebKitWebView* web, WebKitWebProcessTerminationReason reason) {
            // Ended on purpose by this program: nothing to recover.
            if (reason == WEBKIT_WEB_PROCESS_TERMINATED_BY_API) return;
            const char* uri = webkit_web_view_get_uri(web);
            load.ProcessDied(uri != nullptr ? uri : "", WebProcessRecovery::Clock::now());
        });
    viewSignals.Connect<gboolean(WebKitWebView*)>(
        v, "enter-fullscreen", [this](WebKitWebView*) -> gboolean { return FullScreenChanged(true); });
    viewSignals.Connect<gboolean(WebKitWebView*)>(
        v, "leave-fullscreen", [this](WebKitWebView*) -> gboolean { return FullScreenChanged(false); });
    viewSignals.Connect<void(GtkWidget*)>(v, "destroy", [this](GtkWidget*) { Forget(); });

    contentSignals.Connect<void(WebKitUserContentManager*, WebKitJavascriptResult*)>(
        content.get(), (std::string("script-message-received::") + kLinkClickChannel).c_str(),
        [this](WebKitUserContentManager*, WebKitJavascriptResult* result) {
            JSCValue* value = webkit_javascript_result_get_js_value(result);
            if (!linkClicked || load.ShowsOwnPage() || !jsc_value_is_string(value)) return;
            GLibString href(jsc_value_to_string(value));
            linkClicked(href.get());
        });
    webkit_user_content_manager_register_script_message_handler_in_world(content.get(), kLinkClickChannel,
                                                                         kScriptWorld);
    UserScript script(webkit_user_script_new_for_world(kLinkClickScript, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                       WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_END,
                                                       kScriptWorld, nullptr, nullptr));
    webkit_user_content_manager_add_script(content.get(), script.get());
    if (!options.contextMenu) {
        UserScript noMenu(webkit_user_script_new_for_world(
            kNoContextMenuScript, WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
            WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, kScriptWorld, nullptr, nullptr));
        webkit_user_content_manager_add_script(content.get(), noMenu.get());
    }
    if (!options.scrolling) {
        // The user's level wins over the page's own rules, important ones included.
        UserStyleSheet fixed(webkit_user_style_sheet_new(kNoScrollingStyle,
                                                         WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                         WEBKIT_USER_STYLE_LEVEL_USER, nullptr, nullptr));
        webkit_user_content_manager_add_style_sheet(content.get(), fixed.get());
    }
}

void WebView::Parts::ListenToFrames() {
    if (std::exchange(listensToFrames, true)) return;
    contentSignals.Connect<void(WebKitUserContentManager*, WebKitJavascriptResult*)>(
        content.get(), (std::string("script-message-received::") + kFrameLoadChannel).c_str(),
        [this](WebKitUserContentManager*, WebKitJavascriptResult* result) {
            JSCValue* value = webkit_javascript_result_get_js_value(result);
            if (!frameDocumentComplete || !jsc_value_is_string(value)) return;
            GLibString url(jsc_value_to_string(value));
            frameDocumentComplete(url.get());
        });
    webkit_user_content_manager_register_script_message_handler_in_world(content.get(), kFrameLoadChannel,
                                                                         kScriptWorld);
    UserScript script(webkit_user_script_new_for_world(
        kFrameLoadScript, WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES, WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_END,
        kScriptWorld, nullptr, nullptr));
    webkit_user_content_manager_add_script(content.get(), script.get());
}

WebView::WebView(const WebViewOptions& options) : m_parts(std::make_unique<Parts>(options)) {
    // Ours from here on, whatever a container does with the widget.
    m_parts->view.reset(WEBKIT_WEB_VIEW(g_object_ref_sink(
        NewView(m_parts->content.get(), m_parts->options.still ? PageMotion::Still : PageMotion::Animated))));
    LiveViews().push_back(m_parts->view.get());
    KeptViews::Instance().ViewWaits();
    m_parts->Connect();
    gtk_widget_show(GTK_WIDGET(m_parts->view.get()));
}

WebView::~WebView() {
    // The widget goes first, with our handlers still there for what the engine
    // does on its way out (it leaves a page's full screen, for one).
    DestroyWidget();
    m_parts->viewSignals.DisconnectAll();
    m_parts->contentSignals.DisconnectAll();
    webkit_user_content_manager_unregister_script_message_handler_in_world(m_parts->content.get(),
                                                                           kLinkClickChannel, kScriptWorld);
    if (m_parts->listensToFrames) {
        webkit_user_content_manager_unregister_script_message_handler_in_world(
            m_parts->content.get(), kFrameLoadChannel, kScriptWorld);
    }
}

void WebView::Place(ChildArea& area, const Rect& rect, const char* name) {
    if (!m_parts->widgetAlive) return;
    gtk_widget_set_name(GTK_WIDGET(m_parts->view.get()), name);
    area.Place(GTK_WIDGET(m_parts->view.get()), rect);
}

void WebView::Navigate(const std::string& url) {
    if (m_parts->widgetAlive) m_parts->load.Navigate(url);
}

void WebView::Reload() {
    if (!m_parts->widgetAlive || m_parts->load.Reload()) return;
    WebKitWebView* view = m_parts->view.get();
    // Before the first page has committed the engine has nothing to reload and
    // would do nothing; start that page again instead.
    const char* uri = webkit_web_view_get_uri(view);
    if (webkit_back_forward_list_get_current_item(webkit_web_view_get_back_forward_list(view)) == nullptr &&
        uri != nullptr) {
        webkit_web_view_load_uri(view, uri);
        return;
    }
    webkit_web_view_reload(view);
}

void WebView::SetVisible(bool visible) {
    if (!m_parts->widgetAlive) return;
    GtkWidget* widget = GTK_WIDGET(m_parts->view.get());
    if (visible)
        gtk_widget_show(widget);
    else
        gtk_widget_hide(widget);
}

void WebView::SetDrawn(bool drawn) {
    // Not mapped, but still given its size.
    if (m_parts->widgetAlive) gtk_widget_set_child_visible(GTK_WIDGET(m_parts->view.get()), drawn);
}

bool WebView::IsVisible() const {
    GtkWidget* widget = GTK_WIDGET(m_parts->view.get());
    return m_parts->widgetAlive && gtk_widget_get_visible(widget) && gtk_widget_get_child_visible(widget);
}

void WebView::Focus() {
    if (m_parts->widgetAlive) gtk_widget_grab_focus(GTK_WIDGET(m_parts->view.get()));
}

std::string WebView::CurrentUrl() const {
    const char* uri = m_parts->widgetAlive ? webkit_web_view_get_uri(m_parts->view.get()) : nullptr;
    return uri != nullptr ? uri : "";
}

bool WebView::ShowsOwnPage() const {
    return m_parts->widgetAlive && m_parts->load.ShowsOwnPage();
}

void WebView::SetMuted(bool muted) {
    if (m_parts->widgetAlive) webkit_web_view_set_is_muted(m_parts->view.get(), muted);
}

bool WebView::IsMuted() const {
    return m_parts->widgetAlive && webkit_web_view_get_is_muted(m_parts->view.get());
}

void WebView::LeaveFullScreen() {
    if (!m_parts->widgetAlive || !m_parts->pageFullScreen) return;
    webkit_web_view_evaluate_javascript(m_parts->view.get(), "document.exitFullscreen()", -1, nullptr,
                                        nullptr, nullptr, nullptr, nullptr);
}

bool WebView::HasWidget() const {
    return m_parts->widgetAlive;
}

void WebView::DestroyWidget() {
    if (!m_parts->widgetAlive) return;
    const bool lastView = LiveViews().size() == 1;
    m_parts->Forget();
    // The engine's own way out runs with our handlers still there (it leaves a page's
    // full screen, for one); a kept view goes later, without them.
    if (KeptViews::Instance().NeedsKeeping(lastView)) {
        m_parts->viewSignals.DisconnectAll();
        webkit_web_view_set_is_muted(m_parts->view.get(), TRUE);
        KeptViews::Instance().Keep(std::move(m_parts->view));
        return;
    }
    gtk_widget_destroy(GTK_WIDGET(m_parts->view.get()));
}

void WebView::OnBeforeNavigate(std::function<bool(const std::string&)> handler) {
    m_parts->beforeNavigate = std::move(handler);
}

void WebView::OnDocumentCommitted(std::function<void()> handler) {
    m_parts->documentCommitted = std::move(handler);
}

void WebView::OnDocumentComplete(std::function<void(const std::string&)> handler) {
    m_parts->documentComplete = std::move(handler);
}

void WebView::OnFrameDocumentComplete(std::function<void(const std::string&)> handler) {
    m_parts->frameDocumentComplete = std::move(handler);
    m_parts->ListenToFrames();
}

void WebView::OnLinkClicked(std::function<void(const std::string&)> handler) {
    m_parts->linkClicked = std::move(handler);
}

void WebView::OnFullScreen(std::function<void(bool)> handler) {
    m_parts->fullScreen = std::move(handler);
}
