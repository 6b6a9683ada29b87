#include "platform/core/Trace.h"

#define G_LOG_USE_STRUCTURED 1
#include <glib.h>

#include <string>

namespace {

void Log(GLogLevelFlags level, std::string_view line) {
    // The log ends every record itself: a line's own CR LF would show as a blank line.
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.remove_suffix(1);
    std::string text(line);
    g_log_structured("tolvin", level, "MESSAGE", "%s", text.c_str());
}

}  // namespace

void Trace(std::string_view line) {
    Log(G_LOG_LEVEL_DEBUG, line);
}

void TraceWarning(std::string_view line) {
    Log(G_LOG_LEVEL_WARNING, line);
}
