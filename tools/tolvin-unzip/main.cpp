// tolvin-unzip: the zip reader on the command line, for trying archives by hand and
// for measuring the reader against other tools.
//   tolvin-unzip ARCHIVE [FOLDER]   extract every member as the resource unpacking does
//   tolvin-unzip -l ARCHIVE         list cleaned names, sizes and result codes
// Member names are printed with control characters escaped (TerminalText.h): they come
// from the archive and must not drive the terminal or forge lines of the listing.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "TerminalText.h"
#include "platform/core/UniqueFd.h"
#include "zip/ZipReader.h"

namespace {

// Dropping pages we have passed keeps our resident size small; the page cache
// still holds them.
constexpr std::uint64_t kDropMappedPagesEvery = 256u << 10;

// The archive file mapped into memory, read in place.
class MappedFile {
public:
    ~MappedFile() {
        if (m_data != nullptr) munmap(m_data, m_size);
    }
    bool Map(const char* path) {
        UniqueFd fd(open(path, O_RDONLY | O_CLOEXEC));
        struct stat info {};
        if (!fd || fstat(fd.get(), &info) != 0) return false;
        if (!S_ISREG(info.st_mode)) {
            errno = EINVAL;
            return false;
        }
        m_size = static_cast<std::size_t>(info.st_size);
        if (m_size == 0) return true;
        void* data = mmap(nullptr, m_size, PROT_READ, MAP_PRIVATE, fd.get(), 0);
        if (data == MAP_FAILED) return false;
        m_data = data;
        madvise(m_data, m_size, MADV_SEQUENTIAL);
        return true;
    }
    const void* Data() const { return m_data != nullptr ? m_data : &m_size; }
    std::size_t Size() const { return m_size; }
    void DropPages() {
        if (m_data != nullptr) madvise(m_data, m_size, MADV_DONTNEED);
    }

private:
    void* m_data = nullptr;
    std::size_t m_size = 0;
};

int Usage() {
    std::fprintf(stderr, "usage: tolvin-unzip ARCHIVE [FOLDER]\n       tolvin-unzip -l ARCHIVE\n");
    return 2;
}

void Report(const std::string& what, ZipResult result) {
    std::fprintf(stderr, "tolvin-unzip: %s: %s (0x%X)\n", EscapeForTerminal(what).c_str(),
                 ZipResultName(result), static_cast<unsigned>(result));
}

int List(ZipReader& reader) {
    ZipEntryInfo count;
    reader.GetEntry(-1, count);
    std::printf("%10s  %10s  %-13s  %s\n", "Length", "Compressed", "Result", "Name");
    int failures = 0;
    for (int i = 0; i < count.index; ++i) {
        ZipEntryInfo info;
        ZipResult result = reader.GetEntry(i, info);
        if (result != ZipResult::Ok) {
            std::printf("%10s  %10s  %-13s  (entry %d)\n", "-", "-", ZipResultName(result), i);
            Report("entry " + std::to_string(i), result);
            ++failures;
            continue;
        }
        std::printf("%10u  %10u  %-13s  %s%s\n", info.uncompressedSize, info.compressedSize, "Ok",
                    EscapeForTerminal(info.name).c_str(),
                    (info.attributes & kZipAttrDirectory) && !info.name.empty() && info.name.back() != '/'
                        ? "/"
                        : "");
    }
    std::printf("%d entries\n", count.index);
    return failures == 0 ? 0 : 1;
}

int ExtractAll(ZipReader& reader, MappedFile& archive) {
    ZipEntryInfo count;
    reader.GetEntry(-1, count);
    int failures = 0;
    std::uint64_t sinceDrop = 0;
    for (int i = 0; i < count.index; ++i) {
        ZipEntryInfo info;
        ZipResult result = reader.GetEntry(i, info);
        if (result == ZipResult::Ok) result = reader.ExtractEntry(i, info.name);
        if (result != ZipResult::Ok) {
            Report(info.name.empty() ? "entry " + std::to_string(i) : info.name, result);
            ++failures;
        }
        sinceDrop += info.compressedSize;
        if (sinceDrop >= kDropMappedPagesEvery) {
            archive.DropPages();
            sinceDrop = 0;
        }
    }
    return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    bool list = argc >= 2 && std::strcmp(argv[1], "-l") == 0;
    if (list ? argc != 3 : (argc < 2 || argc > 3)) return Usage();
    const char* path = argv[list ? 2 : 1];

    MappedFile archive;
    if (!archive.Map(path)) {
        std::fprintf(stderr, "tolvin-unzip: cannot read %s: %s\n", path, std::strerror(errno));
        return 1;
    }
    auto reader = ZipReader::OpenFromMemory(archive.Data(), archive.Size());
    if (!reader) {
        std::fprintf(stderr, "tolvin-unzip: %s is not a zip archive that can be opened (NoFile)\n", path);
        return 1;
    }
    if (list) return List(*reader);
    if (argc == 3) reader->SetBaseFolder(argv[2]);
    return ExtractAll(*reader, archive);
}
