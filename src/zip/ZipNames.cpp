/*
 * Turns the raw name bytes of an archive member into valid UTF-8 and strips the prefixes that
 * would lead out of a base folder. Decoding comes first, cleaning second; both step over
 * characters with ValidSequenceLength, which must be given at least one byte.
 */
#include "zip/ZipNames.h"

#include <array>
#include <cstdint>

namespace {

// Length of the valid UTF-8 sequence at the start of `text`, 0 when there is none.
std::size_t ValidSequenceLength(std::string_view text) {
    // The lead byte fixes the length and, for some leads, a narrower range for the second byte. E0
    // 9F 80 gives 0 because 9F is below A0. Leads C0 and C1 are refused since they could only
    // start overlong forms.
    auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    std::uint8_t lead = byte(0);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    std::uint32_t lowestSecond = 0x80;
    std::uint32_t highestSecond = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) lowestSecond = 0xA0;   // overlong
        if (lead == 0xED) highestSecond = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) lowestSecond = 0x90;   // overlong
        if (lead == 0xF4) highestSecond = 0x8F;  // above U+10FFFF
    } else {
        return 0;
    }
    if (text.size() < length) return 0;
    if (byte(1) < lowestSecond || byte(1) > highestSecond) return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
    }
    return length;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

}  // namespace

std::string DecodeEntryName(std::string_view raw) {
    raw = raw.substr(0, raw.find('\0'));
    std::string text;
    text.reserve(raw.size());
    while (!raw.empty()) {
        std::size_t length = ValidSequenceLength(raw);
        if (length == 0) {
            // Only one byte is skipped, so decoding picks up again at the next valid lead. A name
            // cut after E2 82, two bytes of a three-byte character, ends in two U+FFFD.
            text += "\xEF\xBF\xBD";
            length = 1;
        } else {
            text.append(raw.substr(0, length));
        }
        raw.remove_prefix(length);
    }
    return text;
}

std::string CleanEntryName(std::string_view name) {
    static constexpr std::array<std::string_view, 4> kClimbs = {"\\..\\", "\\../", "/../", "/..\\"};
    // Each pass shortens the name or returns, so the loop ends. It starts over after a cut because
    // the cut can expose a new prefix: "C:/a/../b" becomes "/a/../b", then "a/../b", then "b".
    for (;;) {
        if (!name.empty()) {
            // The drive character is measured as a whole sequence, so a two-byte letter before the
            // colon is dropped too.
            std::size_t first = ValidSequenceLength(name);
            if (first == 0) first = 1;
            if (name.size() > first && name[first] == ':') {
                name.remove_prefix(first + 1);
                continue;
            }
        }
        if (StartsWith(name, "\\") || StartsWith(name, "/")) {
            name.remove_prefix(1);
            continue;
        }
        bool dropped = false;
        for (std::string_view climb : kClimbs) {
            std::size_t at = name.find(climb);
            if (at != std::string_view::npos) {
                name.remove_prefix(at + climb.size());
                dropped = true;
                break;
            }
        }
        if (dropped) continue;
        if (StartsWith(name, "..\\") || StartsWith(name, "../")) {
            name.remove_prefix(3);
            continue;
        }
        return std::string(name);
    }
}
