#include "platform/core/UiThreadCall.h"

#include <glib.h>
#include <unistd.h>

#include <condition_variable>
#include <memory>
#include <mutex>

namespace {

struct Handoff {
    std::function<void(UiDone)> call;
    std::mutex mutex;
    std::condition_variable_any changed;
    bool finished = false;
    bool abandoned = false;
};

gboolean RunHandoff(gpointer data) {
    std::shared_ptr<Handoff> handoff = *static_cast<std::shared_ptr<Handoff>*>(data);
    {
        // The waiter gives up only from its own thread; its owner, on this thread, may
        // already have freed what `call` uses.
        std::lock_guard lock(handoff->mutex);
        if (handoff->abandoned) return G_SOURCE_REMOVE;
    }
    // Taken out of the handoff, so that a call keeping its `done` (which holds the handoff)
    // makes no cycle: it goes when this function returns.
    std::function<void(UiDone)> call = std::move(handoff->call);
    call([handoff] {
        {
            std::lock_guard lock(handoff->mutex);
            handoff->finished = true;
        }
        handoff->changed.notify_all();
    });
    return G_SOURCE_REMOVE;
}

}  // namespace

bool RunOnUiThreadAndWait(std::function<void(UiDone done)> call, std::stop_token stop) {
    if (gettid() == getpid()) return false;
    auto handoff = std::make_shared<Handoff>();
    handoff->call = std::move(call);
    // An idle source of the default context, not g_main_context_invoke: that one runs
    // the call right here when the UI thread happens not to be iterating.
    GSource* source = g_idle_source_new();
    g_source_set_callback(source, RunHandoff, new std::shared_ptr<Handoff>(handoff),
                          [](gpointer data) { delete static_cast<std::shared_ptr<Handoff>*>(data); });
    g_source_attach(source, nullptr);
    g_source_unref(source);
    std::unique_lock lock(handoff->mutex);
    if (handoff->changed.wait(lock, stop, [&] { return handoff->finished; })) return true;
    handoff->abandoned = true;
    return false;
}
