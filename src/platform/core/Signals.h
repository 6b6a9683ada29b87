#pragma once

#include <glib-object.h>

#include <functional>
#include <utility>
#include <vector>

#include "platform/core/Holders.h"

// Connects a C++ callable to a GObject signal. The closure owns the callable and
// frees it when the handler is disconnected or the object is finalized, so no
// handler needs a static trampoline of its own. `Signature` is the signal's C
// signature without the trailing user-data pointer.
template <typename Signature>
struct SignalThunk;

template <typename R, typename... Args>
struct SignalThunk<R(Args...)> {
    using Function = std::function<R(Args...)>;
    static R Call(Args... args, gpointer data) { return (*static_cast<Function*>(data))(args...); }
    static void Free(gpointer data, GClosure*) { delete static_cast<Function*>(data); }
};

template <typename Signature, typename F>
gulong ConnectSignal(gpointer instance, const char* name, F&& callable) {
    using Thunk = SignalThunk<Signature>;
    auto* function = new typename Thunk::Function(std::forward<F>(callable));
    return g_signal_connect_data(instance, name, G_CALLBACK(&Thunk::Call), function, &Thunk::Free,
                                 GConnectFlags(0));
}

// The handlers that one C++ object connected, disconnected together when it goes (or
// earlier, with DisconnectAll), so that no signal reaches an object that is gone. It holds
// a reference to each instance meanwhile: a widget that its toolkit destroyed can still be
// disconnected from.
class SignalConnections {
public:
    SignalConnections() = default;
    SignalConnections(const SignalConnections&) = delete;
    SignalConnections& operator=(const SignalConnections&) = delete;
    ~SignalConnections() { DisconnectAll(); }

    template <typename Signature, typename F>
    void Connect(gpointer instance, const char* name, F&& callable) {
        gulong id = ConnectSignal<Signature>(instance, name, std::forward<F>(callable));
        m_handlers.push_back({GObjectHolder<GObject>(G_OBJECT(g_object_ref(instance))), id});
    }

    void DisconnectAll() {
        // A widget that was destroyed has dropped its handlers with it.
        for (auto& [instance, id] : m_handlers) {
            if (g_signal_handler_is_connected(instance.get(), id))
                g_signal_handler_disconnect(instance.get(), id);
        }
        m_handlers.clear();
    }

private:
    struct Handler {
        GObjectHolder<GObject> instance;
        gulong id;
    };
    std::vector<Handler> m_handlers;
};
