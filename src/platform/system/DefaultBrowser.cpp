/*
 * Checks that a string is a web address and has GIO start the default browser for it.
 */
#include "platform/system/DefaultBrowser.h"

#include <gio/gio.h>

#include "platform/core/Holders.h"
#include "platform/core/Trace.h"

bool IsWebAddress(const std::string& url) {
    const char* scheme = g_uri_peek_scheme(url.c_str());
    bool web = scheme != nullptr && (g_str_equal(scheme, "http") || g_str_equal(scheme, "https"));
    return web && url.find_first_of(" \t\r\n") == std::string::npos;
}

bool OpenInDefaultBrowser(const std::string& url) {
    if (!IsWebAddress(url)) return false;
    GError* failure = nullptr;
    if (g_app_info_launch_default_for_uri(url.c_str(), nullptr, &failure)) return true;
    ErrorHolder error(failure);
    Trace(std::string("default browser not started: ") + error->message);
    return false;
}
