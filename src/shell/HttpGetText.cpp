/*
 * Fetches a URL as text and turns a missing response, a status of 400 or more and any exception
 * alike into an empty string, which a caller cannot tell from an empty body.
 */
#include "shell/HttpGetText.h"

#include <glib.h>

#include <algorithm>

#include "platform/HttpClient.h"

std::string HttpGetText(const std::string& url) {
    try {
        HttpGetOptions options;
        options.userAgent = "tolvin";
        std::optional<HttpResponse> response = HttpGet(url, options);
        if (!response || response->status >= 400) return {};
        std::string& body = response->body;
        // Without a NUL, find returns npos, the largest size, so min keeps the whole body.
        body.resize(std::min(body.size(), body.find('\0')));
        char* valid = g_utf8_make_valid(body.data(), static_cast<gssize>(body.size()));
        std::string text(valid);
        g_free(valid);
        return text;
    } catch (...) {
        return {};
    }
}
