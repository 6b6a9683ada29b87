#include "FuzzSandbox.h"

#include <ftw.h>
#include <stdlib.h>
#include <sys/stat.h>

#include "FuzzCheck.h"

namespace {

int RemoveEntry(const char* path, const struct stat*, int, struct FTW*) {
    return remove(path) == 0 ? 0 : -1;
}

std::string MakeSandbox() {
    const char* tmp = getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/tolvin-fuzz-XXXXXX";
    FuzzCheck(mkdtemp(pattern.data()) != nullptr, "the sandbox folder can be made");
    return pattern;
}

}  // namespace

const std::string& FuzzSandbox() {
    static const std::string sandbox = MakeSandbox();
    return sandbox;
}

void RemoveFuzzTree(const std::string& folder) {
    nftw(folder.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
}
