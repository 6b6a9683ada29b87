// Feeds arbitrary bytes to the profile-file reader and writer. The input is
//   byte 0          flags: bit 0 the file is read-only, bit 1 it is reached through a
//                   link, bit 2 there is no file yet (a link then points at nothing)
//   bytes 1-2       length N of the file, little-endian (cut to what is there)
//   N bytes         the file
//   then, until the input ends, operations: one byte (even: write, odd: read), the
//   section and the key (each a length byte and its bytes), and the value to write or
//   the fallback of the read (two length bytes, little-endian, and its bytes).
// Every operation runs on the profile's text as the file functions do: a write through
// SetProfileValue, whose result must change only the key's own line (or add it, with
// its section header where that was missing), keep every other line byte for byte and
// read back; a read through FindProfileValue, which must give nothing or bytes of the
// text. The first read of each input goes through GetProfileString over a memfd that
// holds the text, and must give at most 259 characters, the fallback or bytes of the
// text. The first write of each input also goes through the whole file layer, on a real
// file with the flags' read-only mode, link and absence, and must leave the file as the
// text says. That way the system calls of the file layer, which cost more than the
// parsing under test, are paid once per input, not per operation.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "FuzzCheck.h"
#include "FuzzSandbox.h"
#include "platform/core/UniqueFd.h"
#include "platform/files/ProfileFile.h"
#include "platform/files/WriteAll.h"

namespace {

class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : m_rest(reinterpret_cast<const char*>(data), size) {}
    bool Empty() const { return m_rest.empty(); }
    std::uint8_t Byte() {
        if (m_rest.empty()) return 0;
        auto byte = static_cast<std::uint8_t>(m_rest.front());
        m_rest.remove_prefix(1);
        return byte;
    }
    std::string_view Bytes(std::size_t count) {
        std::string_view bytes = m_rest.substr(0, count);
        m_rest.remove_prefix(bytes.size());
        return bytes;
    }
    std::size_t Length16() {
        std::size_t low = Byte();
        return low | std::size_t{Byte()} << 8;
    }
    std::string_view ShortString() { return Bytes(Byte()); }
    std::string_view LongString() { return Bytes(Length16()); }

private:
    std::string_view m_rest;
};

// Plain reads and writes without stdio: its buffer, allocated and filled by the
// sanitizer at every open, cost more than the code under test.
std::string ReadFile(const std::string& path) {
    std::string bytes;
    UniqueFd file(open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!file) return bytes;
    char buffer[4096];
    for (ssize_t n; (n = read(file.get(), buffer, sizeof buffer)) != 0;) {
        FuzzCheck(n > 0 || errno == EINTR, "the fuzz file can be read");
        if (n > 0) bytes.append(buffer, static_cast<std::size_t>(n));
    }
    return bytes;
}

void WriteFile(const std::string& path, std::string_view bytes) {
    UniqueFd file(open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    FuzzCheck(file && WriteAll(file.get(), bytes), "the fuzz file can be made");
}

std::string_view Trim(std::string_view s) {
    std::size_t first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// Lines with their line ends; a last line without one counts too.
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        end = end == std::string_view::npos ? text.size() : end + 1;
        lines.push_back(text.substr(0, end));
        text.remove_prefix(end);
    }
    return lines;
}

std::string_view WithoutLineEnd(std::string_view line) {
    if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

// `after` is `before` with the key's line replaced, or with the key's line (and the
// section's header) added; every other line is there byte for byte, a last line
// without a line end getting one when something is added behind it.
bool OnlyTheKeyLineChanged(std::string_view before, std::string_view after, std::string_view header,
                           std::string_view keyLine) {
    std::vector<std::string_view> old = Lines(before);
    std::vector<std::string_view> now = Lines(after);
    if (before == after) {
        // The key's line was already just so.
        for (std::string_view line : old) {
            if (WithoutLineEnd(line) == keyLine) return true;
        }
        return false;
    }
    std::size_t front = 0;
    auto sameLine = [&](std::size_t i, std::size_t j) {
        if (old[i] == now[j]) return true;
        bool lastWithoutEnd = i + 1 == old.size() && old[i].back() != '\n';
        return lastWithoutEnd && now[j].size() == old[i].size() + 2 &&
               now[j].substr(0, old[i].size()) == old[i] && now[j].substr(old[i].size()) == "\r\n";
    };
    while (front < old.size() && front < now.size() && sameLine(front, front))
        ++front;
    std::size_t back = 0;
    while (back < old.size() - front && back < now.size() - front &&
           old[old.size() - 1 - back] == now[now.size() - 1 - back])
        ++back;
    std::size_t removed = old.size() - front - back;
    std::vector<std::string_view> added(now.begin() + front, now.end() - back);
    if (removed > 1 || added.empty() || added.size() > 2) return false;
    if (WithoutLineEnd(added.back()) != keyLine) return false;
    return added.size() == 1 || (removed == 0 && WithoutLineEnd(added.front()) == header);
}

std::size_t CharacterCount(std::string_view text) {
    std::size_t count = 0;
    for (char c : text)
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

// The memfd that the read through the file sees as the file.
class MemoryFile {
public:
    MemoryFile()
        : m_fd(memfd_create("profile-fuzz", MFD_CLOEXEC)),
          m_path("/proc/self/fd/" + std::to_string(m_fd.get())) {
        FuzzCheck(bool(m_fd), "the memfd can be made");
    }
    const std::string& Path() const { return m_path; }
    void Fill(std::string_view bytes) {
        FuzzCheck(ftruncate(m_fd.get(), 0) == 0 &&
                      pwrite(m_fd.get(), bytes.data(), bytes.size(), 0) == static_cast<ssize_t>(bytes.size()),
                  "the memfd takes the text");
    }

private:
    UniqueFd m_fd;
    std::string m_path;
};

struct Operation {
    bool write;
    std::string section;
    std::string key;
    std::string value;  // the fallback of a read
};

// The first write through WriteProfileString on a real file set up as the flags say:
// it succeeds exactly when the text layer stores it and the file is writable, and the
// file then holds what the text layer made; a link stays a link, and nothing else is
// left in the folder.
void CheckFileLayer(std::uint8_t flags, std::string_view initial, const Operation& write) {
    bool readOnly = flags & 1;
    bool linked = flags & 2;
    bool missing = flags & 4;
    static const std::string folder = FuzzSandbox() + "/profile";
    mkdir(folder.c_str(), 0700);
    const std::string path = folder + "/settings.ini";
    const std::string file = linked ? folder + "/target.ini" : path;
    if (!missing) WriteFile(file, initial);
    if (linked) FuzzCheck(symlink("target.ini", path.c_str()) == 0, "the link can be made");
    if (readOnly && !missing) chmod(file.c_str(), 0444);
    readOnly = readOnly && !missing;

    const std::string before(missing ? std::string_view() : initial);
    std::optional<std::string> expected = SetProfileValue(before, write.section, write.key, write.value);
    bool written = WriteProfileString(path, write.section, write.key, write.value);
    FuzzCheck(written == (expected && !readOnly), "a write succeeds exactly when it is storable and allowed");
    std::string now = ReadFile(file);
    FuzzCheck(now == (written ? *expected : before), "the file holds what the write made of it, or stays");
    struct stat info {};
    FuzzCheck(!linked || (lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)), "the link stays a link");
    unlink(path.c_str());
    if (linked) unlink(file.c_str());
    FuzzCheck(rmdir(folder.c_str()) == 0, "nothing but the file and its link is left in their folder");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input input(data, size);
    std::uint8_t flags = input.Byte();
    bool readOnly = (flags & 1) && !(flags & 4);
    std::string_view initial = input.LongString();
    static MemoryFile memory;

    std::string text(flags & 4 ? std::string_view() : initial);
    std::optional<Operation> firstWrite;
    bool readThroughFile = false;
    while (!input.Empty()) {
        Operation op{input.Byte() % 2 == 0, std::string(input.ShortString()),
                     std::string(input.ShortString()), std::string(input.LongString())};
        if (op.write) {
            if (!firstWrite) firstWrite = op;
            std::optional<std::string> after = SetProfileValue(text, op.section, op.key, op.value);
            if (!after || readOnly) continue;
            std::string header = "[" + std::string(Trim(op.section)) + "]";
            std::string keyLine = std::string(Trim(op.key)) + "=" + op.value;
            FuzzCheck(OnlyTheKeyLineChanged(text, *after, header, keyLine),
                      "a write keeps every other line byte for byte");
            text = std::move(*after);
            std::string_view stored = Trim(op.value);
            bool quoted = stored.size() >= 2 && (stored.front() == '"' || stored.front() == '\'') &&
                          stored.back() == stored.front();
            if (stored == op.value && !quoted && CharacterCount(op.value) <= kMaxProfileValueChars) {
                FuzzCheck(FindProfileValue(text, op.section, op.key) == op.value,
                          "a written value reads back");
            }
        } else if (readThroughFile) {
            std::optional<std::string> found = FindProfileValue(text, op.section, op.key);
            FuzzCheck(!found || text.find(*found) != std::string::npos, "a value found is bytes of the file");
        } else {
            readThroughFile = true;
            memory.Fill(text);
            std::string got = GetProfileString(memory.Path(), op.section, op.key, op.value);
            FuzzCheck(CharacterCount(got) <= kMaxProfileValueChars, "a read gives at most 259 characters");
            FuzzCheck(op.value.rfind(got, 0) == 0 || text.find(got) != std::string::npos,
                      "a read gives the fallback or bytes of the file");
        }
    }
    if (firstWrite) CheckFileLayer(flags, initial, *firstWrite);
    return 0;
}
