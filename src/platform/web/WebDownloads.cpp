/*
 * Stops the engine from saving at two points: a response is refused while its policy is decided,
 * and a download that starts anyway is cancelled. Both paths then pass the request's address to
 * HandOut.
 */
#include "platform/web/WebDownloads.h"

#include <string>

#include "platform/core/Holders.h"
#include "platform/core/Signals.h"
#include "platform/system/DefaultBrowser.h"

namespace {

void HandOut(WebKitURIRequest* request) {
    const char* uri = webkit_uri_request_get_uri(request);
    if (uri != nullptr) OpenInDefaultBrowser(uri);
}

bool IsAttachment(WebKitURIResponse* response) {
    SoupMessageHeaders* headers = webkit_uri_response_get_http_headers(response);
    char* disposition = nullptr;
    // No HTTP headers, or no Content-Disposition that can be parsed, counts as no attachment.
    if (headers == nullptr || !soup_message_headers_get_content_disposition(headers, &disposition, nullptr))
        return false;
    // The parsed string is ours to free, on either result of the comparison.
    GLibString held(disposition);
    return g_ascii_strcasecmp(held.get(), "attachment") == 0;
}

}  // namespace

void RefuseDownloads(WebKitWebContext* context) {
    ConnectSignal<void(WebKitWebContext*, WebKitDownload*)>(
        context, "download-started", [](WebKitWebContext*, WebKitDownload* download) {
            // Should the engine still ask for a destination, it gets none.
            ConnectSignal<gboolean(WebKitDownload*, gchar*)>(download, "decide-destination",
                                                             [](WebKitDownload* late, gchar*) -> gboolean {
                                                                 webkit_download_cancel(late);
                                                                 return TRUE;
                                                             });
            webkit_download_cancel(download);
            HandOut(webkit_download_get_request(download));
        });
}

bool RefuseDownloadResponse(WebKitResponsePolicyDecision* decision) {
    // Either reason is enough: an image/png the engine could show is still refused when it is sent
    // as an attachment.
    if (webkit_response_policy_decision_is_mime_type_supported(decision) &&
        !IsAttachment(webkit_response_policy_decision_get_response(decision)))
        return false;
    webkit_policy_decision_ignore(WEBKIT_POLICY_DECISION(decision));
    HandOut(webkit_response_policy_decision_get_request(decision));
    // The decide-policy handler returns this value to the engine, where true means the decision is
    // already taken.
    return true;
}
