/*
 * Serves the program's texts by number. LoadResString first asks OverrideFor for an environment
 * value and searches the constant table only when that gives null.
 */
#include "app/StringTable.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string_view>

#include "app/BuildSettings.h"

namespace {

struct Entry {
    unsigned id;
    std::string_view text;
};

// The search is linear, so rows need no order; if two rows shared an id, the first would win.
// std::to_array counts the rows itself.
constexpr auto kTable = std::to_array<Entry>({
    {102, "砚屿"},
    {105, "青梧网"},
    {106, TOLVIN_REPORT_URL},
    {107, "《砚屿》微端"},
    {109, "卸载-《砚屿》"},
    {114, TOLVIN_LOGIN_URL},
    {116, "缓存清理中，请稍后……"},
    {117, "tolvin"},
    {118, "/qingwtolvintmp"},
    {119, "/tolvin/"},
    {120, "/cache/qingwtolvintmpu"},
    {124, "qingw"},
    {125, "青梧网"},
    {191, TOLVIN_VERSION_SERVER},
    {192, "getClientVersion.php?p=9211&g=orvane&v="},
    {197, "res//systemset.ini"},
    {32779, "青梧网《砚屿》"},
    {32780, "1"},
    {32781, "1"},
});

const char* OverrideFor(unsigned id) {
    switch (id) {
        case 106:
            return std::getenv("TOLVIN_REPORT_URL");
        case 114:
            return std::getenv("TOLVIN_LOGIN_URL");
        case 191:
            return std::getenv("TOLVIN_VERSION_SERVER");
        default:
            return nullptr;
    }
}

}  // namespace

std::string LoadResString(unsigned id) {
    // A variable that is set but empty still overrides: getenv then returns a non-null pointer,
    // and the text loads as empty.
    if (const char* value = OverrideFor(id)) return value;
    auto entry = std::find_if(kTable.begin(), kTable.end(), [id](const Entry& e) { return e.id == id; });
    return entry == kTable.end() ? std::string() : std::string(entry->text);
}
