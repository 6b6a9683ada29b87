#pragma once

#include <functional>
#include <stop_token>

// Tells a call handed to the UI thread that its work is done; callable from any thread.
using UiDone = std::function<void()>;

// From a thread other than the UI thread: hands `call` to the UI thread's main context
// (the default one; never run on the calling thread, even while the UI thread is idle)
// and waits until `call` has called its `done`, at once or later from an asynchronous
// answer. True when it has; false when `stop` was requested first, and then a `call`
// that has not started yet never runs. On the UI thread itself (the process's main
// thread, where the toolkit runs) it runs nothing and gives false at once: the wait
// would keep the call from ever running.
bool RunOnUiThreadAndWait(std::function<void(UiDone done)> call, std::stop_token stop);
