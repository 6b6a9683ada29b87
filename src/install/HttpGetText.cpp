/*
 * Turns every failed fetch, exceptions included, into an empty string, so a caller has one result
 * to check.
 */
#include "install/HttpGetText.h"

#include <algorithm>

#include "platform/core/TextEncoding.h"
#include "platform/system/HttpClient.h"

std::string HttpGetText(const std::string& url) {
    try {
        HttpGetOptions options;
        options.userAgent = "tolvin";
        std::optional<HttpResponse> response = HttpGet(url, options);
        if (!response || response->status >= 400) return {};
        std::string& body = response->body;
        // Without a NUL, find returns npos, the largest size, so min keeps the whole body.
        body.resize(std::min(body.size(), body.find('\0')));
        return MakeValidUtf8(body);
    } catch (...) {
        return {};
    }
}
