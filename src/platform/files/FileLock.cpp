#include "platform/files/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>

#include <thread>

UniqueFd LockFile(const std::string& path) {
    UniqueFd fd(open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd || flock(fd.get(), LOCK_EX | LOCK_NB) != 0) return UniqueFd();
    return fd;
}

bool WaitUntilUnlocked(const std::string& path, std::chrono::milliseconds deadline) {
    UniqueFd fd(open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd) return false;
    auto end = std::chrono::steady_clock::now() + deadline;
    while (flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}
