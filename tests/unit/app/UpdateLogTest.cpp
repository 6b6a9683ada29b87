/*
 * Checks the format of an update log line and how lines reach the file. FormatUpdateLogLine gets
 * fixed times from Stamp and is compared byte for byte with Utf16Le's result. WriteUpdateLog takes
 * no time from its caller, so the file tests look for the part after the stamp. They need the res
 * folder to exist before a write can succeed, and TearDown removes the data folder after each.
 */
#include "app/UpdateLog.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>

#include "app/DataFolder.h"
#include "support/TempHome.h"

namespace {

// UTF-16LE bytes of an ASCII or BMP text given as UTF-16 code units.
std::string Utf16Le(std::u16string_view text) {
    std::string bytes;
    for (char16_t unit : text) {
        // Low byte first: U+66F4 becomes F4 66. A character beyond the BMP is already two units in
        // the text, and each is written the same way.
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

std::tm Stamp(int year, int month, int day, int hour, int minute, int second) {
    std::tm t{};
    // std::tm counts years from 1900 and months from 0, so March 2026 is stored as 126 and 2. The
    // weekday and the day of the year stay 0.
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return t;
}

struct LineCase {
    std::tm time;
    const char* text;
    std::u16string expected;
};

void PrintTo(const LineCase& c, std::ostream* out) {
    *out << c.time.tm_year + 1900 << " " << c.text;
}

class UpdateLogLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(UpdateLogLine, IsBlankPaddedUtf16WithCrLf) {
    const LineCase& c = GetParam();
    EXPECT_EQ(FormatUpdateLogLine(c.time, c.text), Utf16Le(c.expected));
}

// Month, day and time parts are padded with a blank, not a zero, so 9:05:07 shows as " 9: 5: 7". A
// year of five digits is written in full, and the byte FF, which is not valid UTF-8, becomes
// U+FFFD.
INSTANTIATE_TEST_SUITE_P(Stamps, UpdateLogLine,
                         ::testing::Values(LineCase{Stamp(2026, 3, 4, 9, 5, 7), "abc",
                                                    u"2026- 3- 4  9: 5: 7 : \tUpdateModule\tabc\r\n"},
                                           LineCase{Stamp(2026, 12, 31, 23, 59, 58), "x",
                                                    u"2026-12-31 23:59:58 : \tUpdateModule\tx\r\n"},
                                           LineCase{Stamp(2027, 1, 1, 0, 0, 0), "",
                                                    u"2027- 1- 1  0: 0: 0 : \tUpdateModule\t\r\n"},
                                           LineCase{Stamp(12345, 10, 10, 10, 10, 10), "long year",
                                                    u"12345-10-10 10:10:10 : \tUpdateModule\tlong year\r\n"},
                                           LineCase{Stamp(2026, 3, 4, 9, 5, 7), "更新成功 😀",
                                                    u"2026- 3- 4  9: 5: 7 : \tUpdateModule\t更新成功 😀\r\n"},
                                           LineCase{Stamp(2026, 3, 4, 9, 5, 7), "bad\xff",
                                                    u"2026- 3- 4  9: 5: 7 : \tUpdateModule\tbad\uFFFD\r\n"}));

class UpdateLogFile : public ::testing::Test {
protected:
    void TearDown() override { RemoveTree(GetDataFolder()); }
};

TEST_F(UpdateLogFile, AppendsLinesAndNeverTruncates) {
    std::filesystem::create_directories(GetDataFolder() + "res");
    EXPECT_EQ(GetUpdateLogPath(), GetDataFolder() + "res/update.log");
    WriteTextFile(GetUpdateLogPath(), Utf16Le(u"old\r\n"));
    ASSERT_EQ(WriteUpdateLog("first"), 0);
    ASSERT_EQ(WriteUpdateLog("second"), 0);
    std::string log = ReadTextFile(GetUpdateLogPath());
    // With a start position of 0, rfind can match only at the beginning, so this tests that the
    // old text still opens the file.
    ASSERT_EQ(log.rfind(Utf16Le(u"old\r\n"), 0), 0u);
    std::string tail1 = Utf16Le(u"\tUpdateModule\tfirst\r\n");
    std::string tail2 = Utf16Le(u"\tUpdateModule\tsecond\r\n");
    std::size_t first = log.find(tail1);
    ASSERT_NE(first, std::string::npos);
    EXPECT_TRUE(log.ends_with(tail2));
    // What follows the first line must be exactly the second line. Its stamp is unknown, but the
    // padding gives each stamp with a four-digit year the same length, so a sample serves: 22
    // units, or 44 bytes.
    std::size_t lineLength = log.size() - (first + tail1.size());
    EXPECT_EQ(lineLength, Utf16Le(u"2026-12-15 11:22:33 : ").size() + tail2.size());
    EXPECT_NE(log.substr(0, 2), "\xff\xfe") << "no byte-order mark";
}

TEST_F(UpdateLogFile, MissingFolderFailsWithoutCreatingIt) {
    EXPECT_EQ(WriteUpdateLog("lost"), -1);
    EXPECT_FALSE(std::filesystem::exists(GetDataFolder()));
}

TEST_F(UpdateLogFile, SecondWriterAtTheSameMomentFails) {
    std::filesystem::create_directories(GetDataFolder() + "res");
    ASSERT_EQ(WriteUpdateLog("one"), 0);
    // open has no O_CREAT here, so the write before it must have made the file.
    int holder = open(GetUpdateLogPath().c_str(), O_RDWR);
    ASSERT_GE(holder, 0);
    // flock belongs to the open file, not to the process, so this second descriptor shuts out
    // WriteUpdateLog even within one process.
    ASSERT_EQ(flock(holder, LOCK_EX), 0);
    // The writer must give up at once; waiting for the lock would hang the test, as it is released
    // only below.
    EXPECT_EQ(WriteUpdateLog("blocked"), -1);
    // Closing the only descriptor of this open file releases the lock.
    close(holder);
    EXPECT_EQ(WriteUpdateLog("two"), 0);
    std::string log = ReadTextFile(GetUpdateLogPath());
    // The refused line is dropped for good: the next successful write does not bring it along.
    EXPECT_EQ(log.find(Utf16Le(u"blocked")), std::string::npos);
    EXPECT_NE(log.find(Utf16Le(u"two")), std::string::npos);
}

}  // namespace
