/*
 * Recognises game addresses by a substring and keeps the latest navigation address in one
 * process-wide string.
 */
#include "login/GameUrl.h"

namespace {

std::string& LastUrl() {
    static std::string url;
    return url;
}

}  // namespace

bool IsGameUrl(const std::string& url) {
    return url.find(kGameUrlMark) != std::string::npos;
}

// The reference shows later updates too; copy the string to keep a particular address.
const std::string& LastNavigationUrl() {
    return LastUrl();
}

void SetLastNavigationUrl(const std::string& url) {
    LastUrl() = url;
}
