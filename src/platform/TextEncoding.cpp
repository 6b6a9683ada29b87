/*
 * Repairs text to valid UTF-8 and converts it to UTF-16 bytes, low byte first, without a byte
 * order mark or terminator.
 */
#include "platform/TextEncoding.h"

#include <glib.h>

std::string MakeValidUtf8(std::string_view bytes) {
    char* valid = g_utf8_make_valid(bytes.data(), static_cast<gssize>(bytes.size()));
    std::string text(valid);
    g_free(valid);
    return text;
}

std::string Utf8ToUtf16Le(std::string_view utf8) {
    // Repaired first because g_utf8_to_utf16 returns null on invalid input, and the loop below
    // reads its result unchecked.
    std::string valid = MakeValidUtf8(utf8);
    glong units = 0;
    gunichar2* utf16 = g_utf8_to_utf16(valid.c_str(), -1, nullptr, &units, nullptr);
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(units) * 2);
    for (glong i = 0; i < units; ++i) {
        // The euro sign, unit 0x20AC, is written as AC 20 whatever the machine's byte order.
        bytes += static_cast<char>(utf16[i] & 0xFF);
        bytes += static_cast<char>(utf16[i] >> 8);
    }
    g_free(utf16);
    return bytes;
}
