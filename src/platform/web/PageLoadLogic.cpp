#include "platform/web/PageLoadLogic.h"

#include <utility>

PageLoadLogic::PageLoadLogic(PageLoadPort& port, std::string loadingPage, PageFor unreachablePage,
                             PageFor stoppedPage)
    : m_port(port),
      m_loadingPage(std::move(loadingPage)),
      m_unreachablePage(std::move(unreachablePage)),
      m_stoppedPage(std::move(stoppedPage)) {}

void PageLoadLogic::Navigate(const std::string& url) {
    if (m_loadingPage.empty() || std::exchange(m_loadingPageShown, true)) {
        Load(url);
        return;
    }
    // The page's request waits for the loading page to be there: a load started earlier
    // would cancel it before it shows.
    LoadOwnPage(m_loadingPage, url);
    m_afterLoadingPage = url;
}

bool PageLoadLogic::Reload() {
    // Our own page stands in for an address: that address is what the player reloads.
    if (!m_ownPageShown && !m_ownPageLoading) return false;
    Load(m_ownPageFor);
    return true;
}

void PageLoadLogic::UserNavigates() {
    // A click that goes ahead while our own page is on its way (the retry link of the one
    // before it) ends that load: the next document is the page's.
    m_ownPageLoading = false;
}

void PageLoadLogic::Started() {
    // A navigation of the page's own, our retry link among them, takes the place of a
    // pending retry.
    if (!m_ownPageLoading) m_port.CancelRetryTimer();
}

void PageLoadLogic::Committed() {
    m_committed = true;
    m_ownPageShown = std::exchange(m_ownPageLoading, false);
    if (!m_ownPageShown) m_retries.Reset();
}

void PageLoadLogic::Finished() {
    // A load that ends before a document committed (cancelled, or failed before the
    // engine's error page) is reported as a "finished" of the page that stayed, which has
    // not loaded again: no new document.
    if (!std::exchange(m_committed, false)) return;
    if (m_ownPageShown) {
        if (!m_afterLoadingPage.empty()) Load(std::exchange(m_afterLoadingPage, {}));
        return;
    }
    m_port.PageCompleted();
}

bool PageLoadLogic::MainDocumentFailed(const std::string& url, LoadFailure failure) {
    if (!m_unreachablePage || failure != LoadFailure::NoPage) return false;
    // The failed load's "finished" follows; it brought no document.
    m_committed = false;
    LoadOwnPage(m_unreachablePage(url), url);
    m_retryUrl = url;
    m_port.StartRetryTimer(m_retries.NextPause());
    return true;
}

void PageLoadLogic::ProcessDied(const std::string& currentUrl, WebProcessRecovery::Clock::time_point now) {
    // Our own page stands in for an address: that is the page to bring back.
    const std::string url = m_ownPageShown ? m_ownPageFor : currentUrl;
    if (url.empty()) return;
    m_committed = false;
    if (m_recovery.Died(now) == WebProcessRecovery::Step::Reload)
        Load(url);
    else if (m_stoppedPage)
        LoadOwnPage(m_stoppedPage(url), url);
}

void PageLoadLogic::RetryDue() {
    Load(m_retryUrl);
}

void PageLoadLogic::Load(const std::string& url) {
    m_port.CancelRetryTimer();
    m_ownPageLoading = false;
    m_afterLoadingPage.clear();
    m_port.LoadUrl(url);
}

void PageLoadLogic::LoadOwnPage(const std::string& html, const std::string& url) {
    m_port.CancelRetryTimer();
    m_ownPageLoading = true;
    m_ownPageFor = url;
    m_port.LoadHtml(html, url);
}
