#include "platform/SourceHolder.h"

#include <glib.h>

#include <utility>

struct SourceHolder::Callback {
    SourceHolder* holder;  // null once the holder let go of this source
    std::function<bool()> tick;
};

void SourceHolder::Start(unsigned milliseconds, std::function<bool()> tick) {
    Cancel();
    m_callback = new Callback{this, std::move(tick)};
    m_source = g_timeout_add_full(
        G_PRIORITY_DEFAULT, milliseconds,
        [](gpointer data) -> gboolean {
            // GLib keeps `data` until this call returns, even when the tick drops its holder.
            auto* callback = static_cast<Callback*>(data);
            bool again = callback->tick();
            if (!again && callback->holder != nullptr) {
                callback->holder->m_source = 0;
                callback->holder->m_callback = nullptr;
            }
            return again ? G_SOURCE_CONTINUE : G_SOURCE_REMOVE;
        },
        m_callback, [](gpointer data) { delete static_cast<Callback*>(data); });
}

void SourceHolder::Cancel() {
    if (m_source == 0) return;
    m_callback->holder = nullptr;
    g_source_remove(m_source);
    m_source = 0;
    m_callback = nullptr;
}
