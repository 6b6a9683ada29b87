/*
 * Both functions go through GLib, and the UTF-16 one repairs its input first, so malformed bytes
 * cannot make the conversion fail.
 */
#include "platform/core/TextEncoding.h"

#include <glib.h>

#include <memory>

#include "platform/core/Holders.h"

std::string MakeValidUtf8(std::string_view bytes) {
    GLibString valid(g_utf8_make_valid(bytes.data(), static_cast<gssize>(bytes.size())));
    return std::string(valid.get());
}

std::string Utf8ToUtf16Le(std::string_view utf8) {
    std::string valid = MakeValidUtf8(utf8);
    glong units = 0;
    Holder<gunichar2, g_free> utf16(g_utf8_to_utf16(valid.c_str(), -1, nullptr, &units, nullptr));
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(units) * 2);
    for (glong i = 0; i < units; ++i) {
        // Low byte first: U+20AC becomes AC 20. Characters above U+FFFF arrive as two units,
        // already counted in `units`.
        bytes += static_cast<char>(utf16.get()[i] & 0xFF);
        bytes += static_cast<char>(utf16.get()[i] >> 8);
    }
    return bytes;
}
