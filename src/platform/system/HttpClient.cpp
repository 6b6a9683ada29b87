/*
 * Makes one blocking GET with libcurl and collects the body in a BodySink. WriteBody fills the
 * sink up to its limit and then aborts the transfer on purpose; HttpGet tells that abort from a
 * real failure by the sink's full flag. Each call has its own handle and sink, so calls share only
 * curl's global set-up.
 */
#include "platform/system/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <memory>

namespace {

struct CurlCleanup {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};

struct BodySink {
    std::string body;
    std::size_t limit = 0;
    bool full = false;
};

// Called by curl on its own stack: nothing may be thrown through it.
std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) noexcept {
    auto* sink = static_cast<BodySink*>(user);
    std::size_t bytes = size * count;
    // The body never exceeds the limit, so this cannot wrap. With a limit of 65536, 60000 bytes
    // held and 16384 arriving, room is 5536: that much is kept and the transfer stops.
    std::size_t room = sink->limit - sink->body.size();
    try {
        sink->body.append(data, std::min(bytes, room));
    } catch (...) {
        // full stays false here, so HttpGet reports a failure.
        return 0;
    }
    if (bytes <= room) return bytes;
    // Stop the transfer: we have all we keep.
    sink->full = true;
    return 0;
}

void InitCurlOnce() {
    static const bool done = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)done;
}

}  // namespace

std::optional<HttpResponse> HttpGet(const std::string& url, const HttpGetOptions& options) {
    InitCurlOnce();
    std::unique_ptr<CURL, CurlCleanup> curl(curl_easy_init());
    if (!curl) return std::nullopt;
    BodySink sink;
    sink.limit = options.maxBodyBytes;
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, options.maxRedirects);
    curl_easy_setopt(c, CURLOPT_USERAGENT, options.userAgent.c_str());
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.connectTimeout.count()));
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(options.totalTimeout.count()));
    // Keeps curl from using signals for timeouts, which could disturb a program with threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);

    CURLcode code = curl_easy_perform(c);
    if (code != CURLE_OK && !(code == CURLE_WRITE_ERROR && sink.full)) return std::nullopt;
    HttpResponse response;
    // An error status such as 404 is still an answer and is returned with its body.
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &response.status);
    response.body = std::move(sink.body);
    return response;
}
