#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "zip/ZipEntryInfo.h"
#include "zip/ZipMemberStream.h"
#include "zip/ZipRecords.h"
#include "zip/ZipResult.h"

// Lists and extracts the members of a zip archive that lies in memory, writing each
// member to a file below a base folder. The archive bytes are read in place: they are
// never copied or freed and must stay unchanged while the reader is open. A reader
// belongs to one thread.
class ZipReader {
public:
    // Longest target path (base folder and member name) that is written, in characters.
    static constexpr std::size_t kMaxTargetPathChars = 259;

    // Nothing when the bytes hold no single-disk archive whose end record lies within
    // their last 65535 bytes (the failure is NoFile). The base folder starts as the
    // current folder.
    static std::unique_ptr<ZipReader> OpenFromMemory(const void* data, std::size_t length);

    ~ZipReader();
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    // A '/' is added when `folder` does not end with one. Always Ok.
    ZipResult SetBaseFolder(std::string_view folder);

    // Index -1 gives the number of entries in entry.index and nothing else. The same
    // index asked twice in a row is answered from the last description.
    ZipResult GetEntry(int index, ZipEntryInfo& entry);

    // Writes member `index` to the base folder + `targetName` (or to `targetName`
    // when it starts with a separator), or creates that folder for a directory member.
    // '\' in `targetName` separates folders. A relative name with a ".." element or a
    // target path over kMaxTargetPathChars gives NoFile and writes nothing, and so does
    // a symbolic link below the base folder in the way of a relative name: links there
    // are never followed. A member
    // that fails half-way leaves its partial file behind; a member whose data does not
    // match its CRC-32 or size is written as far as it goes and gives Corrupt.
    ZipResult ExtractEntry(int index, std::string_view targetName);

    // Ends any open member and releases the archive; later calls find no entries.
    ZipResult Close();

private:
    ZipReader(ZipBytes data, std::uint64_t bytesInFront, std::uint64_t centralOffset, int entryCount);

    void GoToFirst();
    void GoToNext();
    // Walks the central directory to `index`; false when a header on the way or the
    // one at `index` cannot be read.
    bool WalkTo(int index);
    // Walks to `index` and checks its local header against the central one, which is
    // then m_current; nothing (Corrupt) when either fails.
    std::optional<LocalMember> LocateMember(int index);
    ZipResult Describe(int index, ZipEntryInfo& entry);
    ZipResult ExtractFile(int index, const ZipEntryInfo& entry, int folder, const std::string& name);
    void CloseMember();

    ZipBytes m_data;
    std::uint64_t m_bytesInFront = 0;
    std::uint64_t m_centralOffset = 0;
    int m_entryCount = 0;

    int m_currentIndex = 0;
    std::uint64_t m_currentPosition = 0;
    std::optional<CentralHeader> m_current;  // nothing when that header could not be read

    std::string m_baseFolder;
    ZipEntryInfo m_cached;
    int m_cachedIndex = -1;

    std::unique_ptr<ZipMemberStream> m_member;       // the member open for reading, if any
    std::unique_ptr<std::uint8_t[]> m_outputBuffer;  // made at the first extraction
};
