#include "platform/core/SourceHolder.h"

#include <glib.h>

#include <utility>

namespace {

using Tick = std::function<bool()>;

}  // namespace

void SourceHolder::Start(unsigned milliseconds, std::function<bool()> tick) {
    Cancel();
    m_source = g_timeout_source_new(milliseconds);
    // GLib keeps the callable until its last call has returned, even when the call
    // destroys the source; the holder keeps its own reference to the source.
    g_source_set_callback(
        m_source,
        [](gpointer data) -> gboolean {
            return (*static_cast<Tick*>(data))() ? G_SOURCE_CONTINUE : G_SOURCE_REMOVE;
        },
        new Tick(std::move(tick)), [](gpointer data) { delete static_cast<Tick*>(data); });
    g_source_attach(m_source, nullptr);
}

void SourceHolder::Cancel() {
    if (m_source == nullptr) return;
    GSource* source = std::exchange(m_source, nullptr);
    g_source_destroy(source);
    g_source_unref(source);
}

bool SourceHolder::IsActive() const {
    return m_source != nullptr && !g_source_is_destroyed(m_source);
}
