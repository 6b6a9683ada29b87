#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

struct HttpGetOptions {
    std::string userAgent;
    std::chrono::milliseconds connectTimeout{3000};
    std::chrono::milliseconds totalTimeout{5000};
    std::size_t maxBodyBytes = 64 * 1024;  // the rest of a longer body is not read
    long maxRedirects = 5;
};

struct HttpResponse {
    long status = 0;
    std::string body;  // at most maxBodyBytes
};

// One GET of `url` (http or https only, redirects followed within those), through the
// proxy that the environment names (http_proxy, https_proxy, no_proxy), as the desktop's
// own tools do. Nothing when no answer came: a bad address, a host that cannot be
// resolved or reached, a timeout.
std::optional<HttpResponse> HttpGet(const std::string& url, const HttpGetOptions& options);
