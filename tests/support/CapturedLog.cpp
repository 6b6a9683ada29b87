/*
 * Keeps a copy of structured GLib log messages in a list shared by the process, guarded by a mutex
 * because any thread may log. CaptureLog must run first; LoggedLines then returns a snapshot.
 */
#include "support/CapturedLog.h"

#define G_LOG_USE_STRUCTURED 1
#include <glib.h>

#include <mutex>

namespace {

std::mutex g_mutex;
std::vector<LogLine> g_lines;

std::string FieldText(const GLogField& field) {
    const char* value = static_cast<const char*>(field.value);
    // GLib marks a NUL-terminated value with a negative length.
    return field.length < 0 ? std::string(value) : std::string(value, field.length);
}

GLogWriterOutput Keep(GLogLevelFlags level, const GLogField* fields, gsize count, gpointer) {
    LogLine line;
    for (gsize i = 0; i < count; ++i) {
        std::string key = fields[i].key;
        if (key == "GLIB_DOMAIN") line.domain = FieldText(fields[i]);
        if (key == "MESSAGE") line.message = FieldText(fields[i]);
    }
    line.warning = (level & (G_LOG_LEVEL_WARNING | G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_ERROR)) != 0;
    line.problem = (level & (G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_ERROR)) != 0;
    {
        // Released before the default writer runs, so its output doesn't hold up other threads.
        std::lock_guard lock(g_mutex);
        g_lines.push_back(std::move(line));
    }
    return g_log_writer_default(level, fields, count, nullptr);
}

}  // namespace

void CaptureLog() {
    static const bool capturing = [] {
        // GLib allows the writer to be set only once per process, hence the static initializer.
        g_log_set_writer_func(Keep, nullptr, nullptr);
        return true;
    }();
    static_cast<void>(capturing);
}

std::vector<LogLine> LoggedLines() {
    std::lock_guard lock(g_mutex);
    return g_lines;
}
