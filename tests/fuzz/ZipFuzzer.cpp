// Feeds arbitrary bytes to the zip reader: open, list, walk back, extract every
// member into a sandbox, and stop at once when anything lands outside its base folder.
#include <ftw.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "zip/ZipReader.h"

namespace {

// Members announcing more are listed but not written: the loop that writes them is
// the same, and the runs stay fast.
constexpr std::uint32_t kMaxExtractedSize = 4u << 20;
constexpr int kMaxEntries = 64;

std::string MakeSandbox() {
    const char* tmp = getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/tolvin-zip-fuzz-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) abort();
    return pattern;
}

int RemoveEntry(const char* path, const struct stat*, int, struct FTW*) {
    return remove(path) == 0 ? 0 : -1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string sandbox = MakeSandbox();
    const std::string outer = sandbox + "/base";
    const std::string base = outer + "/inner";
    mkdir(outer.c_str(), 0700);
    mkdir(base.c_str(), 0700);

    if (auto reader = ZipReader::OpenFromMemory(data, size)) {
        reader->SetBaseFolder(base);
        ZipEntryInfo count;
        reader->GetEntry(-1, count);
        for (int i = 0; i < count.index && i < kMaxEntries; ++i) {
            ZipEntryInfo info;
            if (reader->GetEntry(i, info) != ZipResult::Ok) continue;
            if (info.uncompressedSize <= kMaxExtractedSize) reader->ExtractEntry(i, info.name);
        }
        ZipEntryInfo first;
        reader->GetEntry(0, first);
        reader->Close();
    }

    nftw(base.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
    rmdir(outer.c_str());
    // With base/ and base/inner/ gone, the sandbox must be empty.
    if (rmdir(sandbox.c_str()) != 0) {
        fprintf(stderr, "a member was written outside the base folder %s\n", base.c_str());
        abort();
    }
    mkdir(sandbox.c_str(), 0700);
    return 0;
}
