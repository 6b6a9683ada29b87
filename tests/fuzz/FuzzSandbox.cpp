#include "FuzzSandbox.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "FuzzCheck.h"
#include "platform/core/UniqueFd.h"

namespace {

std::string MakeSandbox() {
    const char* tmp = getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/tolvin-fuzz-XXXXXX";
    FuzzCheck(mkdtemp(pattern.data()) != nullptr, "the sandbox folder can be made");
    return pattern;
}

bool IsDotOrDotDot(const char* name) {
    return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0;
}

// Removes `name` in the folder `parent`, and all below it when it is a folder; false
// when something stays. Runs after every input, so it reads folders into a buffer on
// the stack: nftw's and opendir's allocations cost more than the rest of a run under
// the sanitizers.
bool RemoveAt(int parent, const char* name) {
    if (unlinkat(parent, name, 0) == 0) return true;
    if (errno != EISDIR) return false;
    UniqueFd folder(openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!folder) return false;
    // Entries removed while the folder is read may hide others from that read: read it
    // again until it is empty or a pass removes nothing.
    for (bool removed = true; removed;) {
        if (unlinkat(parent, name, AT_REMOVEDIR) == 0) return true;
        if (errno != ENOTEMPTY) return false;
        removed = false;
        lseek(folder.get(), 0, SEEK_SET);
        alignas(dirent64) char buffer[4096];
        for (ssize_t n; (n = getdents64(folder.get(), buffer, sizeof buffer)) > 0;) {
            for (ssize_t at = 0; at < n;) {
                const auto* entry = reinterpret_cast<const dirent64*>(buffer + at);
                at += entry->d_reclen;
                if (IsDotOrDotDot(entry->d_name)) continue;
                removed = RemoveAt(folder.get(), entry->d_name) || removed;
            }
        }
    }
    return false;
}

}  // namespace

const std::string& FuzzSandbox() {
    static const std::string sandbox = MakeSandbox();
    return sandbox;
}

void RemoveFuzzTree(const std::string& folder) {
    RemoveAt(AT_FDCWD, folder.c_str());
}
