/*
 * Reads and changes single values in INI text and leaves the rest of it as it was.
 * FindProfileValue and SetProfileValue work on text alone and share one way through it: LineAt
 * cuts a line, SectionName decides whether it is a header, and ParseKeyLine is tried only on other
 * lines inside the wanted section. GetProfileString and WriteProfileString put file access around
 * them. Reading and writing must keep to the same name and section rules, or a written value would
 * not be found again.
 */
#include "platform/files/ProfileFile.h"

#include <glib.h>

#include "platform/files/AtomicFile.h"
#include "platform/files/Files.h"

namespace {

constexpr std::string_view kBlanks = " \t";

std::string_view Trim(std::string_view s) {
    std::size_t first = s.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    std::size_t last = s.find_last_not_of(kBlanks);
    return s.substr(first, last - first + 1);
}

// Folds ASCII letters only, whatever the locale; the bytes of other UTF-8 letters must match
// exactly.
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (g_ascii_tolower(a[i]) != g_ascii_tolower(b[i])) return false;
    }
    return true;
}

// One physical line of the text: [begin, end) without its line break, next = start of
// the following line.
struct Line {
    std::size_t begin;
    std::size_t end;
    std::size_t next;
};

// For "a=1\r\nb" from 0 the newline is at 4, so next is 5 and end drops from 4 to 3 for the '\r'.
// A last line without a break gets next = text.size(), which ends the callers' loops.
Line LineAt(std::string_view text, std::size_t begin) {
    std::size_t newline = text.find('\n', begin);
    std::size_t next = newline == std::string_view::npos ? text.size() : newline + 1;
    std::size_t end = newline == std::string_view::npos ? text.size() : newline;
    if (end > begin && text[end - 1] == '\r') --end;
    return {begin, end, next};
}

// "[name]" gives name; a '[' line without ']' is no section header.
std::optional<std::string_view> SectionName(std::string_view line) {
    line = Trim(line);
    if (line.empty() || line.front() != '[') return std::nullopt;
    // The last ']' closes the name and text after it is ignored: "[a] x" gives "a".
    std::size_t close = line.rfind(']');
    if (close == std::string_view::npos) return std::nullopt;
    return Trim(line.substr(1, close - 1));
}

struct KeyLine {
    std::string_view key;
    std::string_view value;
};

std::optional<KeyLine> ParseKeyLine(std::string_view line) {
    // The first '=' splits, so a value may hold more of them: "k=a=b" gives "k" and "a=b".
    std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    std::string_view key = Trim(line.substr(0, equals));
    if (key.empty()) return std::nullopt;
    return KeyLine{key, Trim(line.substr(equals + 1))};
}

std::string_view Unquote(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

// Cuts after `count` characters without splitting a UTF-8 sequence.
std::string CutToChars(std::string_view text, std::size_t count) {
    std::size_t chars = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Bytes of the form 10xxxxxx continue a character. With "aéb" and count 2 the third start
        // is 'b' at byte 3, so the first 3 bytes, "aé", are returned.
        bool startsChar = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
        if (startsChar && chars++ == count) return std::string(text.substr(0, i));
    }
    return std::string(text);
}

bool Storable(std::string_view s) {
    // The explicit length 3 keeps the NUL in the set; a plain literal would end before it.
    return s.find_first_of(std::string_view("\r\n\0", 3)) == s.npos;
}

}  // namespace

std::optional<std::string> FindProfileValue(std::string_view text, std::string_view section,
                                            std::string_view key) {
    // Names are trimmed as SetProfileValue trims them, so a value written reads back.
    section = Trim(section);
    key = Trim(key);
    bool inSection = false;
    for (std::size_t pos = 0; pos < text.size();) {
        Line line = LineAt(text, pos);
        pos = line.next;
        std::string_view content = text.substr(line.begin, line.end - line.begin);
        if (auto name = SectionName(content)) {
            if (inSection) break;  // only the first copy of a section counts, as for writes
            inSection = SameName(*name, section);
            continue;
        }
        if (!inSection) continue;
        if (auto entry = ParseKeyLine(content); entry && SameName(entry->key, key)) {
            return std::string(Unquote(entry->value));
        }
    }
    return std::nullopt;
}

std::optional<std::string> SetProfileValue(std::string_view text, std::string_view section,
                                           std::string_view key, std::string_view value) {
    section = Trim(section);
    key = Trim(key);
    // A key with '=' would be split too early on reading, and one starting with '[' could pass for
    // a header, as in "[k]=v".
    if (!Storable(section) || section.find(']') != section.npos || !Storable(key) || key.empty() ||
        key.find('=') != key.npos || key.front() == '[' || !Storable(value)) {
        return std::nullopt;
    }
    std::string newLine = std::string(key) + "=" + std::string(value);

    bool inSection = false;
    std::optional<std::size_t> insertAt;  // after the last non-blank line of the section
    for (std::size_t pos = 0; pos < text.size();) {
        Line line = LineAt(text, pos);
        pos = line.next;
        std::string_view content = text.substr(line.begin, line.end - line.begin);
        if (auto name = SectionName(content)) {
            if (insertAt) break;  // the first matching section is the one that counts
            inSection = SameName(*name, section);
            // Set already here, so a section without keys takes the new one right below its
            // header.
            if (inSection) insertAt = line.next;
            continue;
        }
        if (!inSection) continue;
        if (auto entry = ParseKeyLine(content); entry && SameName(entry->key, key)) {
            // Only the bytes up to line.end are exchanged; the line keeps its own break, LF or
            // CRLF.
            std::string result(text.substr(0, line.begin));
            result += newLine;
            result += text.substr(line.end);
            return result;
        }
        // Blank lines do not move the point, so a new key lands before the gap that parts this
        // section from the next: in "[a]\nx=1\n\n[b]\n" it goes in at 8, not 9.
        if (!Trim(content).empty()) insertAt = line.next;
    }

    std::string result(text);
    auto endLine = [&](std::size_t at) {
        // Only text that stops without a newline gets one, so the added line does not run on from
        // the last.
        if (at > 0 && result[at - 1] != '\n') {
            result.insert(at, "\r\n");
            return at + 2;
        }
        return at;
    };
    if (insertAt) {
        std::size_t at = endLine(*insertAt);
        result.insert(at, newLine + "\r\n");
    } else {
        endLine(result.size());
        result += "[" + std::string(section) + "]\r\n" + newLine + "\r\n";
    }
    return result;
}

std::string GetProfileString(const std::string& path, std::string_view section, std::string_view key,
                             std::string_view fallback) {
    std::optional<std::string> value;
    if (auto text = ReadWholeFile(path)) value = FindProfileValue(*text, section, key);
    return CutToChars(value ? std::string_view(*value) : fallback, kMaxProfileValueChars);
}

bool WriteProfileString(const std::string& path, std::string_view section, std::string_view key,
                        std::string_view value) {
    std::optional<std::string> text = ReadWholeFile(path);
    if (!text) {
        if (FileExists(path)) return false;  // unreadable: never replace what we could not read
        text.emplace();
    }
    // A name or value that cannot be stored gives no text, and the file is left untouched.
    auto updated = SetProfileValue(*text, section, key, value);
    return updated && ReplaceFileAtomically(path, *updated);
}
