/*
 * Checks how FindElfSectionText and ReadElfSectionText get a section's text out of an ELF file,
 * and that damaged files give nullopt. MakeElf builds a small valid image in memory, Put
 * overwrites single header fields in it, and SectionOf runs the search over the bytes through a
 * bounds-checked reader. The built executable serves as a real input, whole and cut short.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/files/FileVersionInfo.h"
#include "support/TempHome.h"

namespace {

std::optional<std::string> SectionOf(const std::string& bytes, std::string_view name = "tolvin_version") {
    ReadAt read = [&bytes](std::uint64_t offset, void* out, std::size_t size) {
        // The offset is compared first so that the subtraction cannot go below zero; a sum of
        // offset and size could wrap. Reading 0 bytes exactly at the end is allowed, beyond it
        // not.
        if (offset > bytes.size() || size > bytes.size() - offset) return false;
        std::memcpy(out, bytes.data() + offset, size);
        return true;
    };
    return FindElfSectionText(read, name);
}

// A minimal ELF image: header, a name table, one named section, the section table.
struct ElfImage {
    bool is64;
    bool bigEndian;
    std::string bytes;
    std::size_t tableOffset = 0;
    std::size_t entrySize = 0;

    // Writes the low `width` bytes of the value in the image's byte order: a 2-byte 3 becomes 03
    // 00 in little-endian and 00 03 in big-endian. The bytes must exist already, as the image is
    // not grown here.
    void Put(std::size_t at, std::uint64_t value, std::size_t width) {
        for (std::size_t i = 0; i < width; ++i) {
            std::size_t index = bigEndian ? at + width - 1 - i : at + i;
            bytes[index] = static_cast<char>((value >> (8 * i)) & 0xFF);
        }
    }
};

// Lays the parts out without gaps. For a 64-bit image with "tolvin_version" and 4 bytes of
// contents, the names start at 64 and take 11 + 14 + 1 = 26 bytes, the contents start at 90, the
// table at 94, and the image ends at 94 + 3 * 64 = 286. Entry 0 stays all zero, as ELF reserves
// it.
ElfImage MakeElf(bool is64, bool bigEndian, std::string_view sectionName, std::string_view contents) {
    ElfImage image{is64, bigEndian, {}};
    std::size_t headerSize = is64 ? 64 : 52;
    image.entrySize = is64 ? 64 : 40;
    std::string names = std::string("\0.shstrtab\0", 11) + std::string(sectionName) + '\0';
    std::size_t namesOffset = headerSize;
    std::size_t dataOffset = namesOffset + names.size();
    image.tableOffset = dataOffset + contents.size();
    image.bytes.assign(image.tableOffset + 3 * image.entrySize, '\0');
    // The literal is split because "\x7fE" would take the E as one more hex digit.
    image.bytes.replace(0, 4,
                        "\x7f"
                        "ELF");
    image.bytes[4] = is64 ? 2 : 1;
    image.bytes[5] = bigEndian ? 2 : 1;
    image.bytes[6] = 1;
    image.bytes.replace(namesOffset, names.size(), names);
    image.bytes.replace(dataOffset, contents.size(), contents);
    std::size_t w = is64 ? 8 : 4;
    image.Put(is64 ? 0x28 : 0x20, image.tableOffset, w);
    image.Put(is64 ? 0x3A : 0x2E, image.entrySize, 2);
    image.Put(is64 ? 0x3C : 0x30, 3, 2);
    image.Put(is64 ? 0x3E : 0x32, 1, 2);
    auto section = [&](int index, std::uint32_t name, std::uint32_t type, std::uint64_t offset,
                       std::uint64_t size) {
        std::size_t at = image.tableOffset + index * image.entrySize;
        image.Put(at, name, 4);
        image.Put(at + 4, type, 4);
        image.Put(at + (is64 ? 24 : 16), offset, w);
        image.Put(at + (is64 ? 32 : 20), size, w);
    };
    section(1, 1, 3, namesOffset, names.size());
    // The name is an offset into the name table: 11 skips the leading zero byte and ".shstrtab"
    // with its terminator.
    section(2, 11, 1, dataOffset, contents.size());
    return image;
}

struct Shape {
    bool is64;
    bool bigEndian;
};

void PrintTo(const Shape& s, std::ostream* out) {
    *out << (s.is64 ? "elf64" : "elf32") << (s.bigEndian ? "-be" : "-le");
}

class ElfShapes : public ::testing::TestWithParam<Shape> {};

TEST_P(ElfShapes, FindsTheSectionText) {
    ElfImage image =
        MakeElf(GetParam().is64, GetParam().bigEndian, "tolvin_version", std::string("2.0.0.7\0pad", 11));
    // The text ends at the first zero byte, so "pad" does not come back.
    EXPECT_EQ(SectionOf(image.bytes), "2.0.0.7");
    EXPECT_EQ(SectionOf(image.bytes, "other"), std::nullopt);
    // A section name that is one character short must not match as a prefix, and an empty section
    // gives an empty text, not nullopt.
    EXPECT_EQ(SectionOf(MakeElf(GetParam().is64, GetParam().bigEndian, "tolvin_versio", "1").bytes),
              std::nullopt);
    EXPECT_EQ(SectionOf(MakeElf(GetParam().is64, GetParam().bigEndian, "tolvin_version", "").bytes), "");
}

INSTANTIATE_TEST_SUITE_P(ClassesAndByteOrders, ElfShapes,
                         ::testing::Values(Shape{true, false}, Shape{true, true}, Shape{false, false},
                                           Shape{false, true}));

TEST(ElfSection, ReadsTheBuiltExecutable) {
    EXPECT_EQ(SectionOf(ReadTextFile(TOLVIN_EXE)), "1.0.0.1");
    EXPECT_EQ(ReadElfSectionText(TOLVIN_EXE, "tolvin_version"), "1.0.0.1");
    // This is the test program itself: a valid ELF file without the section.
    EXPECT_EQ(ReadElfSectionText("/proc/self/exe", "tolvin_version"), std::nullopt);
}

TEST(ElfSection, TruncatedFilesGiveNothing) {
    std::string exe = ReadTextFile(TOLVIN_EXE);
    // The first sizes end inside the 4-byte magic, after the 16 identification bytes and one byte
    // short of the 64-byte header.
    for (std::size_t size : {std::size_t{0}, std::size_t{3}, std::size_t{16}, std::size_t{63},
                             std::size_t{4096}, exe.size() / 2, exe.size() - 1}) {
        EXPECT_EQ(SectionOf(exe.substr(0, size)), std::nullopt) << size;
    }
}

TEST(ElfSection, AnEmptySectionPastTheEndGivesNothingFromAFileToo) {
    ElfImage image = MakeElf(true, false, "tolvin_version", "");
    // This is the file offset of section 2, whose size is 0. Reading 0 bytes beyond the end of a
    // file need not report an error, so the offset itself has to be compared with the file size.
    image.Put(image.tableOffset + 2 * image.entrySize + 24, image.bytes.size() + 0x1000, 8);
    std::string path = MakeTempFolder("elf") + "/empty-section-past-the-end";
    WriteTextFile(path, image.bytes);
    EXPECT_EQ(SectionOf(image.bytes), std::nullopt);
    EXPECT_EQ(ReadElfSectionText(path, "tolvin_version"), std::nullopt);
    image.Put(image.tableOffset + 2 * image.entrySize + 24, image.bytes.size(), 8);
    WriteTextFile(path, image.bytes);
    EXPECT_EQ(ReadElfSectionText(path, "tolvin_version"), "") << "an empty section at the very end is there";
}

TEST(ElfSection, LyingHeadersGiveNothing) {
    struct Lie {
        const char* what;
        std::size_t (*at)(const ElfImage&);
        std::uint64_t value;
        std::size_t width;
    };
    // The fixed places are those of the 64-bit header, so they fit only an image made with is64
    // set. For "data offset wraps", 2^64 - 1 plus the 4 bytes of contents wraps to 3, which a
    // plain sum compared with the 286-byte image would accept. Name table index 3 is the first out
    // of range, as there are 3 sections.
    const Lie lies[] = {
        {"bad class", [](const ElfImage&) -> std::size_t { return 4; }, 7, 1},
        {"bad byte order", [](const ElfImage&) -> std::size_t { return 5; }, 0, 1},
        {"table far away", [](const ElfImage&) -> std::size_t { return 0x28; }, ~0ull - 8, 8},
        {"table at 0", [](const ElfImage&) -> std::size_t { return 0x28; }, 0, 8},
        {"entries too small", [](const ElfImage&) -> std::size_t { return 0x3A; }, 8, 2},
        {"entries huge", [](const ElfImage&) -> std::size_t { return 0x3A; }, 0xFFFF, 2},
        {"too many sections", [](const ElfImage&) -> std::size_t { return 0x3C; }, 0xFFFE, 2},
        {"name table index out of range", [](const ElfImage&) -> std::size_t { return 0x3E; }, 3, 2},
        {"escaped counts in an empty section 0", [](const ElfImage&) -> std::size_t { return 0x3C; }, 0, 2},
        {"name offset past the table",
         [](const ElfImage& i) -> std::size_t { return i.tableOffset + 2 * i.entrySize; }, 1u << 30, 4},
        {"data past the end",
         [](const ElfImage& i) -> std::size_t { return i.tableOffset + 2 * i.entrySize + 24; }, 1ull << 40,
         8},
        {"data offset wraps",
         [](const ElfImage& i) -> std::size_t { return i.tableOffset + 2 * i.entrySize + 24; }, ~0ull, 8},
        {"name table past the end",
         [](const ElfImage& i) -> std::size_t { return i.tableOffset + i.entrySize + 32; }, 1ull << 33, 8},
        {"section without file bytes",
         [](const ElfImage& i) -> std::size_t { return i.tableOffset + 2 * i.entrySize + 4; }, 8, 4},
    };
    for (const Lie& lie : lies) {
        ElfImage image = MakeElf(true, false, "tolvin_version", std::string("1.0\0", 4));
        // Shows the image to be good before one field changes, so that nullopt can come only from
        // the lie.
        ASSERT_EQ(SectionOf(image.bytes), "1.0");
        image.Put(lie.at(image), lie.value, lie.width);
        EXPECT_EQ(SectionOf(image.bytes), std::nullopt) << lie.what;
    }
}

}  // namespace
