#pragma once

#include <functional>
#include <string>

#include "platform/core/RetrySchedule.h"
#include "platform/web/PageLoadPort.h"
#include "platform/web/WebProcessRecovery.h"

// Why the main document of a page did not load.
enum class LoadFailure {
    // The page did not come: no answer, a refused connection, a broken transfer.
    NoPage,
    // Stopped on our side (the game address, a refused download, a newer navigation), or an
    // address of a kind the engine never loads: no retry would mend it.
    Stopped,
};

// Which document a web view shows while its page is pending: the client's own loading page
// before the first document; the client's own unreachable page in place of a main document
// that did not come, with the address tried again after each pause of a RetrySchedule; the
// page again, or the client's own stopped page, after its web process died
// (WebProcessRecovery). The view reports its engine's load events here and acts only
// through its port, so that a test can drive every transition.
class PageLoadLogic {
public:
    using PageFor = std::function<std::string(const std::string& url)>;

    // The pages are those of WebViewOptions: none where empty.
    PageLoadLogic(PageLoadPort& port, std::string loadingPage, PageFor unreachablePage, PageFor stoppedPage);

    // The owner asks for `url`.
    void Navigate(const std::string& url);
    // The player asks for the page again. True when it is loaded here, because one of our
    // own pages stands in for it; false leaves the reload to the engine.
    bool Reload();
    // A navigation from a click in the page goes ahead.
    void UserNavigates();

    // The engine's load events of the main frame.
    void Started();
    void Committed();
    void Finished();
    // The main document of `url` failed to load. True when one of our own pages takes the
    // place of the engine's error page.
    bool MainDocumentFailed(const std::string& url, LoadFailure failure);
    // The web process behind the view died at `now`, not ended by us; `currentUrl` is the
    // engine's address of the page.
    void ProcessDied(const std::string& currentUrl, WebProcessRecovery::Clock::time_point now);
    // The pause started by StartRetryTimer is over.
    void RetryDue();

    // One of our own pages is the document shown.
    bool ShowsOwnPage() const { return m_ownPageShown; }

private:
    void Load(const std::string& url);
    void LoadOwnPage(const std::string& html, const std::string& url);

    PageLoadPort& m_port;
    std::string m_loadingPage;
    PageFor m_unreachablePage;
    PageFor m_stoppedPage;
    // A portal that does not answer is asked again after 1 s, 2 s, 4 s ... and then
    // every half minute.
    RetrySchedule m_retries{1000, 30000};
    std::string m_retryUrl;
    WebProcessRecovery m_recovery;
    // A document has committed since the last finished load.
    bool m_committed = false;
    // The next document to commit is one of our own pages, and the one shown is.
    bool m_ownPageLoading = false;
    bool m_ownPageShown = false;
    // The address our own page stands in for.
    std::string m_ownPageFor;
    // The first address, loaded once the loading page is there.
    std::string m_afterLoadingPage;
    bool m_loadingPageShown = false;
};
