#pragma once

#include <string>

// What the page load logic asks of its web view.
class PageLoadPort {
public:
    virtual ~PageLoadPort() = default;

    // Loads the address from the network.
    virtual void LoadUrl(const std::string& url) = 0;
    // Shows `html` as the document of `url`: the address stays the page's, so that the
    // engine's own reload goes there too.
    virtual void LoadHtml(const std::string& html, const std::string& url) = 0;
    // Calls PageLoadLogic::RetryDue once after `milliseconds`, in place of a call still pending.
    virtual void StartRetryTimer(unsigned milliseconds) = 0;
    virtual void CancelRetryTimer() = 0;
    // A document of the page, none of the client's own, has finished loading.
    virtual void PageCompleted() = 0;
};
