#include "platform/files/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>
#include <future>
#include <memory>
#include <thread>

UniqueFd LockFile(const std::string& path) {
    UniqueFd fd(open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd || flock(fd.get(), LOCK_EX | LOCK_NB) != 0) return UniqueFd();
    return fd;
}

bool WaitUntilUnlocked(const std::string& path, std::chrono::milliseconds deadline) {
    UniqueFd fd(open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd) return false;
    if (flock(fd.get(), LOCK_EX | LOCK_NB) == 0) return true;
    // The kernel wakes a waiting lock the moment the holder lets go; a lock call has no
    // deadline of its own, so it waits on a thread of its own, which the process's end takes
    // down should the deadline pass first.
    auto freed = std::make_shared<std::promise<bool>>();
    std::future<bool> done = freed->get_future();
    std::thread([fd = std::move(fd), freed]() mutable {
        int result;
        while ((result = flock(fd.get(), LOCK_EX)) != 0 && errno == EINTR) {
        }
        fd = UniqueFd();
        freed->set_value(result == 0);
    }).detach();
    return done.wait_for(deadline) == std::future_status::ready && done.get();
}
