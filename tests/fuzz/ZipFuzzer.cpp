// Feeds arbitrary bytes to the zip reader: open, list, walk back, extract every
// member into a sandbox. Links stand ready below the base folder (one to its parent,
// one to the sandbox) for members that would go through them. The run stops at once
// when anything lands outside the base folder, or when a member extracted with Ok
// did not come out at the size the archive gives for it.
// Only extraction writes, so the folders and links stand from one input to the next
// until an input extracts something: then the run checks the sandbox and makes them
// anew. Making and removing them for every input took most of a run.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "FuzzSandbox.h"
#include "zip/ZipReader.h"

namespace {

// Members announcing more are listed but not written: the loop that writes them is
// the same, and the runs stay fast.
constexpr std::uint32_t kMaxExtractedSize = 4u << 20;
constexpr int kMaxEntries = 64;

// The size of what extraction wrote for a member extracted with Ok.
void CheckWrittenSize(const std::string& base, std::string name, const ZipEntryInfo& info) {
    if (info.attributes & kZipAttrDirectory) return;
    std::replace(name.begin(), name.end(), '\\', '/');
    struct stat written {};
    FuzzCheck(lstat((base + "/" + name).c_str(), &written) == 0 && S_ISREG(written.st_mode),
              "a member extracted with Ok is a file");
    FuzzCheck(static_cast<std::uint64_t>(written.st_size) == info.uncompressedSize,
              "a member extracted with Ok has the size the archive gives");
}

struct Folders {
    std::string sandbox = FuzzSandbox() + "/zip";
    std::string outer = sandbox + "/base";
    std::string base = outer + "/inner";

    void Make() const {
        mkdir(sandbox.c_str(), 0700);
        mkdir(outer.c_str(), 0700);
        mkdir(base.c_str(), 0700);
        symlink("..", (base + "/up").c_str());
        symlink(sandbox.c_str(), (base + "/sandbox").c_str());
    }

    void CheckAndRemove() const {
        RemoveFuzzTree(base);
        rmdir(outer.c_str());
        // With base/ and base/inner/ gone, the sandbox must be empty.
        FuzzCheck(rmdir(sandbox.c_str()) == 0, "nothing is written outside the base folder");
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Folders folders;
    static bool standing = false;
    if (!standing) folders.Make();
    standing = true;
    const std::string& base = folders.base;

    if (auto reader = ZipReader::OpenFromMemory(data, size)) {
        reader->SetBaseFolder(base);
        ZipEntryInfo count;
        reader->GetEntry(-1, count);
        for (int i = 0; i < count.index && i < kMaxEntries; ++i) {
            ZipEntryInfo info;
            if (reader->GetEntry(i, info) != ZipResult::Ok || info.uncompressedSize > kMaxExtractedSize) {
                continue;
            }
            standing = false;
            if (reader->ExtractEntry(i, info.name) == ZipResult::Ok) CheckWrittenSize(base, info.name, info);
        }
        ZipEntryInfo first;
        reader->GetEntry(0, first);
        reader->Close();
    }

    if (!standing) folders.CheckAndRemove();
    return 0;
}
