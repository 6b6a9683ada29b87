/*
 * Checks how ZipReader describes the entries of an archive held in memory: the count, index
 * bounds, attributes, times, and the result codes given when headers contradict each other. Tests
 * build an archive with BuildArchive, open its bytes and ask GetEntry for one index after another.
 * The reader works on the caller's bytes, as one test shows by changing them after opening, so the
 * fixtures keep the string as a member that outlives the reader. Offsets recorded in BuiltArchive
 * let tests patch single header fields in place.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <climits>
#include <ctime>

#include "support/ZipArchiveBuilder.h"
#include "zip/ZipReader.h"
#include "zip/ZipTimes.h"

namespace {

// 2025-01-01 00:00:00 UTC in 100-nanosecond ticks since 1601.
constexpr FileTime kNewYearUtc = (1735689600LL * 10000000) + 116444736000000000LL;
// One hour in the same 100-nanosecond ticks as FileTime, so it can be added to and taken from file
// times directly.
constexpr FileTime kHour = 3600LL * 10000000;

class ZipEntries : public ::testing::Test {
protected:
    // m_bytes must be filled before the call. While the reader is in use, bytes may be changed in
    // place, but assigning a new string could move the buffer it reads from.
    std::unique_ptr<ZipReader> Open() { return ZipReader::OpenFromMemory(m_bytes.data(), m_bytes.size()); }
    std::string m_bytes;
};

// Times are read in the zone of the archive's maker: pin a zone with no summer time.
class LocalZone : public ::testing::Test {
protected:
    void SetUp() override {
        const char* old = getenv("TZ");
        // Copies the value, because the pointer from getenv may no longer be good after setenv.
        if (old) m_old = old;
        // POSIX zone strings count hours west of Greenwich as positive, so "CST-8" is eight hours
        // east of UTC.
        setenv("TZ", "CST-8", 1);
        // Makes the C library take up the changed variable. The zone belongs to the whole process,
        // which is why TearDown has to put it back and call tzset again.
        tzset();
    }
    void TearDown() override {
        if (m_old)
            setenv("TZ", m_old->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    // Stays empty when TZ was not set, so TearDown can remove the variable instead of leaving it
    // set to an empty string, which is a different setting.
    std::optional<std::string> m_old;
};

TEST_F(ZipEntries, IndexMinusOneGivesTheCountAndNothingElse) {
    m_bytes = BuildArchive({{.name = "a", .content = "1"}, {.name = "b", .content = "2"}}).bytes;
    auto reader = Open();
    ASSERT_TRUE(reader);
    ZipEntryInfo info;
    // Leftovers from an earlier use of the struct; the checks below show that the count query
    // clears them.
    info.name = "stale";
    info.attributes = 7;
    ASSERT_EQ(reader->GetEntry(-1, info), ZipResult::Ok);
    // For this query the index field carries the number of entries, not a position.
    EXPECT_EQ(info.index, 2);
    EXPECT_EQ(info.name, "");
    EXPECT_EQ(info.attributes, 0u);
    EXPECT_EQ(info.writeTime, 0u);
    EXPECT_EQ(info.uncompressedSize, 0u);
}

TEST_F(ZipEntries, IndicesOutsideTheDirectoryAreBadArguments) {
    m_bytes = BuildArchive({{.name = "a", .content = "1"}, {.name = "b", .content = "2"}}).bytes;
    auto reader = Open();
    ZipEntryInfo info;
    // With two entries, 0 and 1 are valid and 2 is the first index beyond them. INT_MIN and
    // INT_MAX would expose a bounds check whose arithmetic overflows.
    for (int index : {-2, 2, 3, INT_MIN, INT_MAX}) {
        EXPECT_EQ(reader->GetEntry(index, info), ZipResult::BadArgument) << index;
        EXPECT_EQ(reader->ExtractEntry(index, "x"), ZipResult::BadArgument) << index;
    }
    // Only GetEntry gives -1 a meaning, the count; there is no entry to extract for it.
    EXPECT_EQ(reader->ExtractEntry(-1, "x"), ZipResult::BadArgument);
}

TEST_F(ZipEntries, TheSameIndexTwiceIsAnsweredWithoutReadingAgain) {
    BuiltArchive built =
        BuildArchive({{.name = "first", .content = "1"}, {.name = "second", .content = "2"}});
    m_bytes = built.bytes;
    auto reader = Open();
    ZipEntryInfo info;
    ASSERT_EQ(reader->GetEntry(1, info), ZipResult::Ok);
    ASSERT_EQ(info.name, "second");
    // Change the name where it lies; only a reader that reads again would notice.
    m_bytes[built.centralHeaders[1] + 46] = 'S';
    // A central header has 46 fixed bytes and then the name, so the changed byte is the first
    // letter of "second". The old spelling shows that the answer was remembered.
    ASSERT_EQ(reader->GetEntry(1, info), ZipResult::Ok);
    EXPECT_EQ(info.name, "second");
    // Asking for another entry displaces the remembered one, so the next request for entry 1 reads
    // the bytes again and finds "Second".
    ASSERT_EQ(reader->GetEntry(0, info), ZipResult::Ok);
    ASSERT_EQ(reader->GetEntry(1, info), ZipResult::Ok);
    EXPECT_EQ(info.name, "Second");
}

TEST_F(ZipEntries, WalkingBackStartsAgainFromTheFirstEntry) {
    std::vector<TestMember> members;
    // Entry i is called "m" plus i and holds i bytes, so a wrong entry shows in both name and
    // size. Entry 0 also covers a member without content.
    for (int i = 0; i < 5; ++i)
        members.push_back({.name = "m" + std::to_string(i), .content = std::string(i, 'x')});
    m_bytes = BuildArchive(members).bytes;
    auto reader = Open();
    ZipEntryInfo info;
    // The order mixes steps back (4 to 0, 3 to 1), jumps ahead (0 to 3), a single step (1 to 2)
    // and a repeat (2, 2). Headers vary in length, so the place of one follows from those before
    // it.
    for (int index : {4, 0, 3, 1, 2, 2, 0, 4}) {
        ASSERT_EQ(reader->GetEntry(index, info), ZipResult::Ok);
        EXPECT_EQ(info.name, "m" + std::to_string(index));
        EXPECT_EQ(info.uncompressedSize, static_cast<std::uint32_t>(index));
    }
}

// The high byte of versionMadeBy names the host system. In the table, hosts 0x03 and 0x13 have a
// Unix mode in the upper 16 bits of external; the other hosts have their attributes in the low
// byte.
struct AttributeCase {
    std::uint16_t versionMadeBy;
    std::uint32_t external;
    std::uint32_t attributes;
};

class Attributes : public ZipEntries, public ::testing::WithParamInterface<AttributeCase> {};

TEST_P(Attributes, FollowTheHostSystem) {
    m_bytes = BuildArchive({{.name = "f",
                             .content = "x",
                             .versionMadeBy = GetParam().versionMadeBy,
                             .externalAttributes = GetParam().external}})
                  .bytes;
    auto reader = Open();
    ZipEntryInfo info;
    ASSERT_EQ(reader->GetEntry(0, info), ZipResult::Ok);
    EXPECT_EQ(info.attributes, GetParam().attributes);
}

// On the hosts with low-byte attributes, 0xFF is cut to 0x37, the bits for read-only, hidden,
// system, directory and archive. On the Unix hosts the result starts from 0x20, gains 0x10 for a
// directory and 0x01 when the owner may not write: 040555 gives 0x31, and a mode of 0 gives 0x21.
// The low byte is ignored there, so 0x07 beside mode 0100644 still gives 0x20.
INSTANTIATE_TEST_SUITE_P(
    Hosts, Attributes,
    ::testing::Values(AttributeCase{0x0014, 0x01, 0x01}, AttributeCase{0x0014, 0x02, 0x02},
                      AttributeCase{0x0014, 0x04, 0x04}, AttributeCase{0x0014, 0x10, 0x10},
                      AttributeCase{0x0014, 0x20, 0x20}, AttributeCase{0x0014, 0xFF, 0x37},
                      AttributeCase{0x0714, 0x21, 0x21}, AttributeCase{0x0B14, 0x23, 0x23},
                      AttributeCase{0x0E14, 0x11, 0x11}, AttributeCase{0x0314, 0100644u << 16, 0x20},
                      AttributeCase{0x0314, 0100444u << 16, 0x21}, AttributeCase{0x0314, 040755u << 16, 0x30},
                      AttributeCase{0x0314, 040555u << 16, 0x31},
                      AttributeCase{0x0314, (0100644u << 16) | 0x07, 0x20},
                      AttributeCase{0x1314, 0100600u << 16, 0x20}, AttributeCase{0x1314, 0, 0x21}));

// Builds on LocalZone because an entry's MS-DOS time turns into a different UTC time in each zone.
class EntryTimes : public LocalZone {
protected:
    ZipEntryInfo Describe(const std::string& localExtra) {
        m_bytes = BuildArchive({{.name = "t", .content = "x", .localExtra = localExtra}}).bytes;
        auto reader = ZipReader::OpenFromMemory(m_bytes.data(), m_bytes.size());
        ZipEntryInfo info;
        // EXPECT is used because gtest's ASSERT macros return without a value and do not compile
        // in a function that returns one.
        EXPECT_EQ(reader->GetEntry(0, info), ZipResult::Ok);
        return info;
    }
    std::string m_bytes;
};

TEST_F(EntryTimes, MsDosTimeIsLocalTime) {
    ZipEntryInfo info = Describe("");
    // Midnight in a zone eight hours east is 16:00 of the day before in UTC.
    EXPECT_EQ(info.writeTime, kNewYearUtc - 8 * kHour);
    // With no extra field the MS-DOS time is the only one present, and it fills in for the other
    // two.
    EXPECT_EQ(info.accessTime, info.writeTime);
    EXPECT_EQ(info.creationTime, info.writeTime);
}

TEST_F(EntryTimes, TheFirstExtendedTimestampBlockReplacesWhatItCarries) {
    const std::int32_t t1 = 1735689600, t2 = 1700000000, t3 = 1600000000;
    // What each time falls back to when the extra field does not supply it. It lies eight hours
    // before t1, so a fallback cannot be mistaken for a value that was read.
    const FileTime dos = kNewYearUtc - 8 * kHour;
    // In the flags, 1 announces the write time and 2 the access time; 7 announces all three,
    // stored as write, access, creation. A block of another kind is stepped over, and of two
    // timestamp blocks the first counts. Seconds are signed: -1 is one second before 1970.
    struct Case {
        std::string extra;
        FileTime write, access, creation;
    } cases[] = {
        {ExtendedTimestampBlock(1, {t1}), FileTimeFromUnixTime(t1), dos, dos},
        {ExtendedTimestampBlock(7, {t1, t2, t3}), FileTimeFromUnixTime(t1), FileTimeFromUnixTime(t2),
         FileTimeFromUnixTime(t3)},
        {ExtendedTimestampBlock(2, {t2}), dos, FileTimeFromUnixTime(t2), dos},
        {ExtraBlock(0x7875, "\x01\x04\xe8\x03\x00\x00") + ExtendedTimestampBlock(1, {t1}),
         FileTimeFromUnixTime(t1), dos, dos},
        {ExtendedTimestampBlock(1, {t1}) + ExtendedTimestampBlock(1, {t2}), FileTimeFromUnixTime(t1), dos,
         dos},
        {ExtendedTimestampBlock(1, {-1}), FileTimeFromUnixTime(-1), dos, dos},
        // The flags promise three times, the field holds one.
        {ExtendedTimestampBlock(7, {t1}), FileTimeFromUnixTime(t1), dos, dos},
        // Four bytes or fewer: no block at all.
        {"UT\x01", dos, dos, dos},
        // A block size that points past the field ends the walk.
        {std::string("\x34\x12\xFF\xFF", 4) + ExtendedTimestampBlock(1, {t1}), dos, dos, dos},
    };
    for (const Case& c : cases) {
        ZipEntryInfo info = Describe(c.extra);
        // The extra field is binary, so it is printed with its bytes escaped to keep a failure
        // message readable.
        EXPECT_EQ(info.writeTime, c.write) << ::testing::PrintToString(c.extra);
        EXPECT_EQ(info.accessTime, c.access) << ::testing::PrintToString(c.extra);
        EXPECT_EQ(info.creationTime, c.creation) << ::testing::PrintToString(c.extra);
    }
}

// One kind of damage and the result expected for each index from 0 to 3. The archive has three
// entries, so index 3 is a bad argument unless the damage changes the number of entries.
struct LieCase {
    const char* what;
    // Receives the bytes to change and the untouched archive, whose offsets say where each header
    // starts.
    std::function<void(std::string&, const BuiltArchive&)> lie;
    ZipResult first, second, third;
    ZipResult fourth = ZipResult::BadArgument;
};

class LyingHeaders : public ZipEntries, public ::testing::WithParamInterface<LieCase> {};

TEST_P(LyingHeaders, GiveTheirResultCode) {
    // The first two members are deflated and the third is stored, so the cases can reach both
    // methods.
    BuiltArchive built = BuildArchive({{.name = "one", .content = CompressibleText(500)},
                                       {.name = "two", .content = "second"},
                                       {.name = "three", .content = "third", .method = 0}});
    m_bytes = built.bytes;
    // The damage is done before opening, so the reader never sees the sound bytes. Every case must
    // still open: a lie about an entry shows only when that entry is asked for.
    GetParam().lie(m_bytes, built);
    auto reader = Open();
    ASSERT_TRUE(reader);
    ZipEntryInfo info;
    EXPECT_EQ(reader->GetEntry(0, info), GetParam().first) << GetParam().what;
    EXPECT_EQ(reader->GetEntry(1, info), GetParam().second) << GetParam().what;
    EXPECT_EQ(reader->GetEntry(2, info), GetParam().third) << GetParam().what;
    EXPECT_EQ(reader->GetEntry(3, info), GetParam().fourth) << GetParam().what;
}

const ZipResult kOk = ZipResult::Ok;
const ZipResult kCorrupt = ZipResult::Corrupt;

// Damage that hides where the next central header starts spoils the later entries too, while
// damage to a local header stays with its own entry. The numbers added to an offset are field
// positions within that header.
INSTANTIATE_TEST_SUITE_P(Headers, LyingHeaders,
                         ::testing::Values(LieCase{"central signature",
                                                   [](std::string& b, const BuiltArchive& a) {
                                                       b[a.centralHeaders[1]] = 'X';
                                                   },
                                                   kOk, kCorrupt, kCorrupt},
                                           LieCase{"central name longer than written",
                                                   [](std::string& b, const BuiltArchive& a) {
                                                       // The real length of "two" is 3. The extra byte is
                                                       // taken from whatever follows the name, and the
                                                       // search for the third header then starts one byte
                                                       // late.
                                                       PutLe16(b, a.centralHeaders[1] + 28, 4);
                                                   },
                                                   kOk, kCorrupt, kCorrupt},
                                           LieCase{"central comment length skips the next header",
                                                   [](std::string& b, const BuiltArchive& a) {
                                                       // Entry 0 itself is still readable; the nine bytes
                                                       // claimed for its comment push the search for entry
                                                       // 1 past the start of its header.
                                                       PutLe16(b, a.centralHeaders[0] + 32, 9);
                                                   },
                                                   kOk, kCorrupt, kCorrupt},
                                           LieCase{"central name length past the end",
                                                   [](std::string& b, const BuiltArchive& a) {
                                                       PutLe16(b, a.centralHeaders[2] + 28, 0xFFFF);
                                                   },
                                                   kOk, kOk, kCorrupt},
                                           LieCase{"local signature",
                                                   [](std::string& b, const BuiltArchive& a) {
                                                       b[a.localHeaders[1]] = 'X';
                                                   },
                                                   kOk, kCorrupt, kOk},
                                           LieCase{"local method",
                                                   [](std::string& b, const BuiltArchive& a) {
                                                       // The local header now says stored while the central
                                                       // one says deflated, and the two must agree.
                                                       PutLe16(b, a.localHeaders[0] + 8, 0);
                                                   },
                                                   kCorrupt, kOk, kOk},
                                           LieCase{"unknown method in both",
                                                   [](std::string& b, const BuiltArchive& a) {
                                                       // Both headers are changed alike, so the entry fails
                                                       // for its method and not for a disagreement.
                                                       PutLe16(b, a.localHeaders[1] + 8, 12);
                                                       PutLe16(b, a.centralHeaders[1] + 10, 12);
                                                   },
                                                   kOk, kCorrupt, kOk},
                                           LieCase{"local CRC",
                                                   [](std::string& b, const BuiltArchive& a) {
                                                       PutLe32(b, a.localHeaders[1] + 14, 1);
                                                   },
                                                   kOk, kCorrupt, kOk},
                                           LieCase{"local CRC with sizes after the data",
                                                   [](std::string& b, const BuiltArchive& a) {
                                                       // Flag bit 3, value 8, says that the CRC and sizes
                                                       // follow the data. The local CRC is then not
                                                       // compared, so the same wrong value as in the case
                                                       // before does no harm.
                                                       PutLe16(b, a.localHeaders[1] + 6, 8);
                                                       PutLe32(b, a.localHeaders[1] + 14, 1);
                                                   },
                                                   kOk, kOk, kOk},
                                           LieCase{"local compressed size",
                                                   [](std::string& b, const BuiltArchive& a) {
                                                       // "third" is stored and takes 5 bytes, so 4
                                                       // contradicts the central header.
                                                       PutLe32(b, a.localHeaders[2] + 18, 4);
                                                   },
                                                   kOk, kOk, kCorrupt},
                                           LieCase{"local uncompressed size",
                                                   [](std::string& b, const BuiltArchive& a) {
                                                       PutLe32(b, a.localHeaders[0] + 22, 4);
                                                   },
                                                   kCorrupt, kOk, kOk},
                                           LieCase{"local name length",
                                                   [](std::string& b, const BuiltArchive& a) {
                                                       PutLe16(b, a.localHeaders[1] + 26, 2);
                                                   },
                                                   kOk, kCorrupt, kOk},
                                           LieCase{"local header offset past the end",
                                                   [](std::string& b, const BuiltArchive& a) {
                                                       // Adding the 30 fixed bytes of a local header to
                                                       // this offset in 32 bits would wrap round to 14,
                                                       // which looks like a place inside the archive.
                                                       PutLe32(b, a.centralHeaders[0] + 42, 0xFFFFFFF0);
                                                   },
                                                   kCorrupt, kOk, kOk},
                                           LieCase{"two entries share one local header",
                                                   [](std::string& b, const BuiltArchive& a) {
                                                       // Entry 2 now leads to the local header of "two",
                                                       // whose name and method do not match those in its
                                                       // own central header.
                                                       PutLe32(b, a.centralHeaders[2] + 42,
                                                               static_cast<std::uint32_t>(a.localHeaders[1]));
                                                   },
                                                   kOk, kOk, kCorrupt},
                                           LieCase{"local extra field past the end",
                                                   [](std::string& b, const BuiltArchive& a) {
                                                       // The length leads past the end of the archive, and
                                                       // the result is ReadFailed, unlike the Corrupt of
                                                       // the contradictions above.
                                                       PutLe16(b, a.localHeaders[2] + 28, 0xFFFF);
                                                   },
                                                   kOk, kOk, ZipResult::ReadFailed},
                                           LieCase{"more entries than headers",
                                                   [](std::string& b, const BuiltArchive& a) {
                                                       // The end record holds the count twice, for this
                                                       // disk and for the whole archive, and both are
                                                       // changed so that they agree. Index 3 now passes the
                                                       // bounds check but finds no header there, hence
                                                       // Corrupt instead of BadArgument.
                                                       PutLe16(b, a.endRecord + 8, 4);
                                                       PutLe16(b, a.endRecord + 10, 4);
                                                   },
                                                   kOk, kOk, kOk, kCorrupt},
                                           LieCase{"fewer entries than headers",
                                                   [](std::string& b, const BuiltArchive& a) {
                                                       // The third header is still in the bytes, but the
                                                       // count decides: index 2 is out of range.
                                                       PutLe16(b, a.endRecord + 8, 2);
                                                       PutLe16(b, a.endRecord + 10, 2);
                                                   },
                                                   kOk, kOk, ZipResult::BadArgument},
                                           LieCase{"directory offset points into member data",
                                                   [](std::string& b, const BuiltArchive& a) {
                                                       // Moves the directory's start back to the second
                                                       // local header and lengthens it by the same
                                                       // distance, so that it still ends at the end record.
                                                       // With headers at 200 and 80 the shift is 120: the
                                                       // offset becomes 80 and the size grows by 120. The
                                                       // archive therefore opens, and the failure comes at
                                                       // the first entry, where a local signature stands in
                                                       // place of a central one.
                                                       std::uint32_t shift = static_cast<std::uint32_t>(
                                                           a.centralHeaders[0] - a.localHeaders[1]);
                                                       PutLe32(
                                                           b, a.endRecord + 16,
                                                           static_cast<std::uint32_t>(a.centralHeaders[0]) -
                                                               shift);
                                                       PutLe32(b, a.endRecord + 12,
                                                               static_cast<std::uint32_t>(
                                                                   a.endRecord - a.centralHeaders[0]) +
                                                                   shift);
                                                   },
                                                   kCorrupt, kCorrupt, kCorrupt}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

}  // namespace
