#pragma once

#include <glib-object.h>

#include <functional>
#include <utility>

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
