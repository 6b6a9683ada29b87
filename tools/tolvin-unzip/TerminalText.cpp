/*
 * Rewrites text in one pass: a table lookup gives the one-letter escapes, remaining control
 * characters turn into octal, and everything else is copied unchanged.
 */
#include "TerminalText.h"

#include <cstdio>

namespace {

void AppendOctal(std::string& out, unsigned char byte) {
    // Backslash, three digits and terminator; the fixed width keeps a following digit out of the
    // escape.
    char escape[5];
    std::snprintf(escape, sizeof escape, "\\%03o", byte);
    out += escape;
}

// The characters with a one-letter C escape, and their letters.
constexpr std::string_view kNamed("\a\b\t\n\v\f\r\\");
// Same order as kNamed: an index found there picks the letter here.
constexpr std::string_view kLetters("abtnvfr\\");

}  // namespace

std::string EscapeForTerminal(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto byte = static_cast<unsigned char>(text[i]);
        if (std::size_t named = kNamed.find(text[i]); named != kNamed.npos) {
            out += '\\';
            out += kLetters[named];
        } else if (byte < 0x20 || byte == 0x7F) {
            AppendOctal(out, byte);
        } else if (byte == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
            // U+0080..U+009F in UTF-8
            AppendOctal(out, byte);
            // Consumes the second byte too, so C2 9B becomes \302\233.
            AppendOctal(out, static_cast<unsigned char>(text[++i]));
        } else {
            out += text[i];
        }
    }
    return out;
}
