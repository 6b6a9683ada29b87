#pragma once

#include <zlib.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "zip/ZipDecryption.h"
#include "zip/ZipRecords.h"
#include "zip/ZipResult.h"

// The member open for reading: it hands out the member's bytes piece by piece,
// reading the archive in place, inflating, decrypting and summing the CRC-32 as it
// goes. A member is never held whole in memory.
class ZipMemberStream {
public:
    // Largest input block taken from the archive at a time.
    static constexpr std::size_t kInputBlock = 16384;

    struct Member {
        std::uint64_t dataOffset = 0;
        std::uint16_t method = 0;  // 0 stored, 8 deflated
        bool encrypted = false;
        std::uint8_t checkByte = 0;  // what the last byte of the encryption header must be
        std::uint32_t compressedSize = 0;
        std::uint32_t uncompressedSize = 0;
        std::uint32_t expectedCrc = 0;
    };

    // Nothing when the inflate stream cannot be set up.
    static std::unique_ptr<ZipMemberStream> Open(ZipBytes archive, const Member& member);
    ~ZipMemberStream();
    ZipMemberStream(const ZipMemberStream&) = delete;
    ZipMemberStream& operator=(const ZipMemberStream&) = delete;

    struct Piece {
        ZipResult result = ZipResult::Ok;
        std::span<const std::uint8_t> bytes;  // valid until the next Read
    };
    // The next bytes of the member, at most `buffer.size()`: deflated data is inflated
    // into `buffer`; stored data is handed out where it lies. Empty with Ok once the
    // member is complete; BadPassword or InflateFailed when it cannot go on.
    Piece Read(std::span<std::uint8_t> buffer);

    // Complete, every announced byte handed out, and the CRC-32 matches.
    bool Intact() const { return m_complete && m_uncompressedLeft == 0 && m_crc == m_member.expectedCrc; }

private:
    ZipMemberStream(ZipBytes archive, const Member& member);
    // Takes the next input block; false when none is left or the password check fails.
    bool Refill();
    void TakeOutput(std::span<const std::uint8_t> bytes);

    ZipBytes m_archive;
    Member m_member;
    std::uint64_t m_position;
    std::uint64_t m_compressedLeft;
    std::uint64_t m_uncompressedLeft;
    std::uint32_t m_crc = 0;
    bool m_complete = false;
    bool m_badPassword = false;
    z_stream m_inflate{};
    bool m_inflating = false;
    std::optional<ZipDecryption> m_decryption;
    std::size_t m_headerLeft = 0;
    std::unique_ptr<std::uint8_t[]> m_decrypted;  // only for encrypted members
};
