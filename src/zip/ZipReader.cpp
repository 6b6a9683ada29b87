/*
 * Opens a zip archive in memory, describes its members and writes them to files. Opening finds the
 * end record and derives how far the archive's offsets are shifted; after that a single cursor
 * (m_current, m_currentIndex, m_currentPosition) walks the central directory. GetEntry describes a
 * member through LocateMember and caches the result. ExtractEntry builds on that description,
 * opens the target folder and leaves the copying to ExtractFile, which pumps a ZipMemberStream
 * into the file. LocateMember moves the cursor, so m_current belongs to whichever index was
 * located last.
 */
#include "zip/ZipReader.h"

#include <unistd.h>

#include <algorithm>
#include <climits>

#include "platform/files/WriteAll.h"
#include "zip/ZipAttributes.h"
#include "zip/ZipFiles.h"
#include "zip/ZipNames.h"
#include "zip/ZipTimes.h"

namespace {

constexpr std::size_t kOutputBufferSize = 16384;
constexpr std::uint16_t kFlagEncrypted = 0x1;
constexpr std::uint16_t kFlagSizesFollowData = 0x8;

std::string CurrentFolder() {
    char buffer[PATH_MAX];
    if (getcwd(buffer, sizeof buffer) == nullptr) return "./";
    return buffer;
}

std::size_t CharacterCount(std::string_view utf8) {
    // Counts the bytes that are not UTF-8 continuation bytes, so C3 A9 is one character. The path
    // limit is therefore in characters, not bytes.
    return static_cast<std::size_t>(std::count_if(
        utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

bool HasParentElement(std::string_view path) {
    // Compares whole elements, the last one included: "a/.." is caught, "a..b" is not.
    for (;;) {
        std::size_t slash = path.find('/');
        if (path.substr(0, slash) == "..") return true;
        if (slash == std::string_view::npos) return false;
        path.remove_prefix(slash + 1);
    }
}

}  // namespace

std::unique_ptr<ZipReader> ZipReader::OpenFromMemory(const void* data, std::size_t length) {
    if (data == nullptr) return nullptr;
    ZipBytes bytes(static_cast<const std::uint8_t*>(data), length);
    std::optional<std::uint64_t> endPosition = FindEndRecord(bytes);
    if (!endPosition) return nullptr;
    std::optional<EndRecord> end = ReadEndRecord(bytes, *endPosition);
    if (!end || end->thisDisk != 0 || end->centralDisk != 0 || end->entriesOnDisk != end->totalEntries) {
        return nullptr;
    }
    // Added in 64 bits, since the sum of two 32-bit fields could wrap and slip past the check
    // below.
    std::uint64_t centralEnd = std::uint64_t{end->centralOffset} + end->centralSize;
    if (centralEnd > *endPosition) return nullptr;
    // Whatever precedes the archive (an executable stub) shifts every offset in it.
    std::uint64_t bytesInFront = *endPosition - centralEnd;
    // With the end record at 1500, the directory at offset 800 and 200 bytes long, centralEnd is
    // 1000 and bytesInFront 500; a local header recorded at offset 0 is then read at 500.
    std::unique_ptr<ZipReader> reader(
        new ZipReader(bytes, bytesInFront, end->centralOffset, end->totalEntries));
    reader->SetBaseFolder(CurrentFolder());
    // An unreadable first header does not fail the opening; it leaves m_current empty, and WalkTo
    // reports that later.
    reader->GoToFirst();
    return reader;
}

ZipReader::ZipReader(ZipBytes data, std::uint64_t bytesInFront, std::uint64_t centralOffset, int entryCount)
    : m_data(data), m_bytesInFront(bytesInFront), m_centralOffset(centralOffset), m_entryCount(entryCount) {}

ZipReader::~ZipReader() = default;

ZipResult ZipReader::SetBaseFolder(std::string_view folder) {
    m_baseFolder = folder;
    if (m_baseFolder.empty() || m_baseFolder.back() != '/') m_baseFolder += '/';
    return ZipResult::Ok;
}

void ZipReader::GoToFirst() {
    m_currentIndex = 0;
    // The position is kept as the archive counts it; bytesInFront is added only at the moment of
    // reading.
    m_currentPosition = m_centralOffset;
    m_current = ReadCentralHeader(m_data, m_currentPosition + m_bytesInFront);
}

void ZipReader::GoToNext() {
    // Needs a readable m_current, because its Span is the only way to find the next header. WalkTo
    // checks this before each call.
    m_currentPosition += m_current->Span();
    ++m_currentIndex;
    m_current = ReadCentralHeader(m_data, m_currentPosition + m_bytesInFront);
}

bool ZipReader::WalkTo(int index) {
    // Headers vary in length and link only forwards, so going from 5 back to 3 means starting
    // again at 0. After an unreadable header the cursor stays there with m_current empty, and that
    // index and higher ones keep failing until a lower one is asked for.
    if (index < m_currentIndex) GoToFirst();
    while (m_currentIndex < index && m_current)
        GoToNext();
    return m_current.has_value();
}

std::optional<LocalMember> ZipReader::LocateMember(int index) {
    if (!WalkTo(index)) return std::nullopt;
    return CheckLocalHeader(m_data, m_bytesInFront, *m_current);
}

ZipResult ZipReader::Describe(int index, ZipEntryInfo& entry) {
    std::optional<LocalMember> local = LocateMember(index);
    if (!local) return ZipResult::Corrupt;
    const CentralHeader& header = *m_current;
    // CheckLocalHeader computes the extra field's place without checking that it lies in the
    // archive, and subspan below requires that it does. Subtracting instead of adding keeps the
    // test free of overflow.
    if (local->extraOffset > m_data.size() || local->extraLength > m_data.size() - local->extraOffset) {
        return ZipResult::ReadFailed;
    }
    entry.index = index;
    entry.name = CleanEntryName(DecodeEntryName(header.rawName));
    entry.attributes = AttributesFromHost(header.versionMadeBy, header.externalAttributes);
    entry.writeTime = FileTimeFromDosDateTime(header.dosDateTime);
    // The DOS time serves for all three times before the local header's extra field is applied on
    // top.
    entry.accessTime = entry.writeTime;
    entry.creationTime = entry.writeTime;
    ApplyExtendedTimestamps(m_data.subspan(local->extraOffset, local->extraLength), entry);
    entry.compressedSize = header.compressedSize;
    entry.uncompressedSize = header.uncompressedSize;
    return ZipResult::Ok;
}

ZipResult ZipReader::GetEntry(int index, ZipEntryInfo& entry) {
    CloseMember();
    if (index < -1 || index >= m_entryCount) return ZipResult::BadArgument;
    if (index == -1) {
        entry = ZipEntryInfo{};
        entry.index = m_entryCount;
        return ZipResult::Ok;
    }
    if (index != m_cachedIndex) {
        // Described into a local first, so a failure leaves both the cache and the caller's entry
        // as they were.
        ZipEntryInfo described;
        ZipResult result = Describe(index, described);
        if (result != ZipResult::Ok) return result;
        m_cached = std::move(described);
        m_cachedIndex = index;
    }
    entry = m_cached;
    return ZipResult::Ok;
}

ZipResult ZipReader::ExtractEntry(int index, std::string_view targetName) {
    CloseMember();
    // GetEntry accepts -1 as a request for the count, so it has to be refused here.
    if (index < 0 || index >= m_entryCount) return ZipResult::BadArgument;
    ZipEntryInfo entry;
    ZipResult described = GetEntry(index, entry);
    if (described != ZipResult::Ok) return described;

    std::string target(targetName);
    // Done before the tests below, so that a leading '\' also makes the target absolute and "..\"
    // is seen as a parent element.
    std::replace(target.begin(), target.end(), '\\', '/');
    bool absolute = !target.empty() && target.front() == '/';
    // Cleaned names never climb; this holds for names callers make up themselves too.
    if (!absolute && HasParentElement(target)) return ZipResult::NoFile;
    std::string path = absolute ? target : m_baseFolder + target;
    if (CharacterCount(path) > kMaxTargetPathChars) return ZipResult::NoFile;

    // Below the base folder every step is the archive's, so no link on the way is
    // followed; an absolute target is the caller's own path, links and all.
    UniqueFd root = OpenRootFolder(absolute ? "/" : m_baseFolder);
    bool directory = (entry.attributes & kZipAttrDirectory) != 0;
    std::size_t lastSeparator = target.rfind('/');
    // Splits folders from file name: "docs/a.txt" gives 5, so "docs/" is walked and "a.txt"
    // created. A directory member has its whole target walked, which is all the work it needs.
    std::size_t split = directory                            ? target.size()
                        : lastSeparator == std::string::npos ? 0
                                                             : lastSeparator + 1;
    UniqueFd folder =
        root ? OpenFolderPath(root.get(), std::string_view(target).substr(0, split), absolute) : UniqueFd();
    if (!folder) return ZipResult::NoFile;
    if (directory) return ZipResult::Ok;
    return ExtractFile(index, entry, folder.get(), target.substr(split));
}

ZipResult ZipReader::ExtractFile(int index, const ZipEntryInfo& entry, int folder, const std::string& name) {
    // Located again even though GetEntry has just run: an answer from the cache does not move the
    // cursor, so m_current may be another member's header.
    std::optional<LocalMember> local = LocateMember(index);
    if (!local) return ZipResult::Corrupt;
    const CentralHeader& header = *m_current;

    // The file exists from here on, so a later failure leaves it behind, perhaps empty.
    UniqueFd file = CreateTargetFile(folder, name, (entry.attributes & kZipAttrReadOnly) != 0);
    if (!file) return ZipResult::NoFile;

    ZipMemberStream::Member member;
    member.dataOffset = local->dataOffset;
    member.method = header.method;
    member.encrypted = (header.flags & kFlagEncrypted) != 0;
    // With the sizes after the data the CRC is not known up front, so the time stands in.
    member.checkByte = static_cast<std::uint8_t>(
        (header.flags & kFlagSizesFollowData) ? header.dosDateTime >> 8 : header.crc >> 24);
    member.compressedSize = header.compressedSize;
    member.uncompressedSize = header.uncompressedSize;
    member.expectedCrc = header.crc;
    m_member = ZipMemberStream::Open(m_data, member);
    if (!m_member) return ZipResult::InflateFailed;
    if (!m_outputBuffer) m_outputBuffer = std::make_unique<std::uint8_t[]>(kOutputBufferSize);

    ZipResult result = ZipResult::Ok;
    for (;;) {
        ZipMemberStream::Piece piece = m_member->Read({m_outputBuffer.get(), kOutputBufferSize});
        if (piece.result != ZipResult::Ok) {
            result = piece.result;
            break;
        }
        if (piece.bytes.empty()) break;
        if (!WriteAll(file.get(), {reinterpret_cast<const char*>(piece.bytes.data()), piece.bytes.size()})) {
            result = ZipResult::WriteFailed;
            break;
        }
    }
    // Set after the last write, which would itself change the write time, and before Close, while
    // the descriptor is still open. A failure here does not fail the extraction.
    if (result == ZipResult::Ok) SetFileTimes(file.get(), entry.accessTime, entry.writeTime);
    // Close stands first in the condition so that it runs after an earlier error too; that earlier
    // error is the one reported.
    if (!file.Close() && result == ZipResult::Ok) result = ZipResult::WriteFailed;
    // The data disagrees with its headers: say so rather than pass a damaged file on.
    if (result == ZipResult::Ok && !m_member->Intact()) result = ZipResult::Corrupt;
    CloseMember();
    return result;
}

void ZipReader::CloseMember() {
    m_member.reset();
}

ZipResult ZipReader::Close() {
    CloseMember();
    m_data = {};
    // With no entries, later calls with an index from 0 up give BadArgument before they touch the
    // emptied m_data.
    m_entryCount = 0;
    m_current.reset();
    m_cachedIndex = -1;
    return ZipResult::Ok;
}
