/*
 * Sends a line to GLib's structured log, copied first because "%s" needs a terminated string.
 */
#include "platform/Trace.h"

#define G_LOG_USE_STRUCTURED 1
#include <glib.h>

#include <string>

void Trace(std::string_view line) {
    std::string text(line);
    g_log_structured("tolvin", G_LOG_LEVEL_DEBUG, "MESSAGE", "%s", text.c_str());
}
