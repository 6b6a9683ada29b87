/*
 * Checks the zip archive built into the program, and the source files its entries are named after.
 * One test walks the archive's own records from the end record through the central directory; the
 * other compares the settings file byte for byte and reads the icon's directory for its sizes.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/files/Resources.h"
#include "support/TempHome.h"
#include "zip/ZipRecords.h"

namespace {

// The default settings file, section by section and key by key, CRLF, nothing between.
const char* const kDefaultSettings =
    "[Info]\r\ncode=\r\npwd=\r\nrem=1\r\n"
    "[Setting]\r\nsoundoff=0\r\nautostart=0\r\nautologin=0\r\nscreenshots=Ctrl+Shift+A\r\n"
    "screentoggle=F10\r\nfullscreen=F11\r\n"
    "[Start]\r\nfirststart=1\r\n";

std::string ReadWholeSource(const std::string& name) {
    return ReadTextFile(TOLVIN_SOURCE_DIR "/res/builtin/" + name);
}

TEST(BuiltinZip, HoldsTheTwoFilesDeflated) {
    auto resource = LoadResource(ResourceKind::Zip, 269);
    ASSERT_TRUE(resource.has_value());
    ZipBytes bytes = resource->Bytes();
    auto endAt = FindEndRecord(bytes);
    ASSERT_TRUE(endAt);
    auto end = ReadEndRecord(bytes, *endAt);
    ASSERT_TRUE(end);
    ASSERT_EQ(end->totalEntries, 2);
    // The central headers lie one after another from here, each Span leading to the next.
    std::uint64_t at = end->centralOffset;
    std::vector<std::string> names;
    for (int i = 0; i < 2; ++i) {
        auto header = ReadCentralHeader(bytes, at);
        ASSERT_TRUE(header);
        // Method 8 is deflate in the zip format.
        EXPECT_EQ(header->method, 8) << header->rawName;
        names.push_back(header->rawName);
        at += header->Span();
    }
    EXPECT_EQ(names, (std::vector<std::string>{"systemset.ini", "uninstall.ico"}));
}

TEST(BuiltinZip, SourcesAreTheDefaultSettingsAndAMultiSizeIcon) {
    EXPECT_EQ(ReadWholeSource("systemset.ini"), kDefaultSettings);
    std::string icon = ReadWholeSource("uninstall.ico");
    ASSERT_GT(icon.size(), 6u);
    EXPECT_EQ(icon.substr(0, 4), std::string("\0\0\1\0", 4)) << "an icon file";
    std::set<int> sizes;
    // The image count is little-endian in bytes 4 and 5, after the reserved and type words.
    int count = static_cast<unsigned char>(icon[4]) | static_cast<unsigned char>(icon[5]) << 8;
    // Entries of 16 bytes follow the 6-byte header, so entry 0 needs 22 bytes; the size check
    // keeps a false count from reading past the end.
    for (int i = 0; i < count && 6 + 16 * i + 16 <= static_cast<int>(icon.size()); ++i) {
        int width = static_cast<unsigned char>(icon[6 + 16 * i]);
        // The width has a single byte, in which 0 stands for 256.
        sizes.insert(width == 0 ? 256 : width);
    }
    for (int size : {16, 32, 48, 256})
        EXPECT_TRUE(sizes.count(size)) << size;
}

}  // namespace
