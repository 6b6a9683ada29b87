/*
 * Turns one member's stored or deflated bytes into plain output, piece by piece. Open sets up
 * inflating and decryption as the member needs them. Read calls Refill when its input has run out;
 * Refill takes a block from the archive, decrypts it, drops the encryption header and leaves the
 * rest as zlib input. Stored data goes through the same m_inflate input fields, used merely as a
 * cursor. TakeOutput keeps the running CRC and byte count that Intact judges after the last Read.
 */
#include "zip/ZipMemberStream.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::size_t kEncryptionHeaderSize = 12;

}  // namespace

std::unique_ptr<ZipMemberStream> ZipMemberStream::Open(ZipBytes archive, const Member& member) {
    std::unique_ptr<ZipMemberStream> stream(new ZipMemberStream(archive, member));
    if (member.method == 8) {
        // Raw deflate: no zlib header, 32 KB window.
        if (inflateInit2(&stream->m_inflate, -MAX_WBITS) != Z_OK) return nullptr;
        stream->m_inflating = true;
    }
    if (member.encrypted) {
        // There is no way to give a password, so the empty one is all we can try.
        stream->m_decryption.emplace("");
        stream->m_headerLeft = kEncryptionHeaderSize;
        stream->m_decrypted = std::make_unique<std::uint8_t[]>(kInputBlock);
    }
    return stream;
}

ZipMemberStream::ZipMemberStream(ZipBytes archive, const Member& member)
    : m_archive(archive),
      m_member(member),
      m_position(member.dataOffset),
      m_compressedLeft(member.compressedSize),
      m_uncompressedLeft(member.uncompressedSize) {}

ZipMemberStream::~ZipMemberStream() {
    // The flag is set only after inflateInit2 succeeds, so a stream that failed to start is
    // destroyed without ending zlib state that was never made.
    if (m_inflating) inflateEnd(&m_inflate);
}

bool ZipMemberStream::Refill() {
    // A data offset past the end of the archive counts as nothing available; the bare subtraction
    // would wrap to a huge size.
    std::uint64_t available = m_position < m_archive.size() ? m_archive.size() - m_position : 0;
    std::size_t size =
        static_cast<std::size_t>(std::min<std::uint64_t>({kInputBlock, m_compressedLeft, available}));
    if (size == 0) return false;
    const std::uint8_t* block = m_archive.data() + m_position;
    m_position += size;
    m_compressedLeft -= size;
    if (m_decryption) {
        // Decrypt changes bytes in place, so it works on a copy and the archive stays as it was.
        std::memcpy(m_decrypted.get(), block, size);
        m_decryption->Decrypt({m_decrypted.get(), size});
        block = m_decrypted.get();
    }
    // The header may be spread over several blocks. With all 12 bytes due and a full 16384-byte
    // block, block[11] is compared with checkByte and 16372 bytes remain as input.
    std::size_t header = std::min(m_headerLeft, size);
    if (header > 0) {
        m_headerLeft -= header;
        if (m_headerLeft == 0 && block[header - 1] != m_member.checkByte) {
            m_badPassword = true;
            return false;
        }
    }
    m_inflate.next_in = const_cast<Bytef*>(block + header);
    m_inflate.avail_in = static_cast<uInt>(size - header);
    return true;
}

void ZipMemberStream::TakeOutput(std::span<const std::uint8_t> bytes) {
    m_crc = static_cast<std::uint32_t>(crc32(m_crc, bytes.data(), static_cast<uInt>(bytes.size())));
    m_uncompressedLeft -= bytes.size();
    if (m_uncompressedLeft == 0) m_complete = true;
}

ZipMemberStream::Piece ZipMemberStream::Read(std::span<std::uint8_t> buffer) {
    if (m_uncompressedLeft == 0) m_complete = true;
    if (m_complete) return {};
    auto failed = [&] {
        return Piece{m_badPassword ? ZipResult::BadPassword : ZipResult::InflateFailed, {}};
    };
    // Capping at m_uncompressedLeft keeps the subtraction in TakeOutput from wrapping and stops
    // data that would inflate beyond its announced size.
    std::size_t wanted = static_cast<std::size_t>(std::min<std::uint64_t>(buffer.size(), m_uncompressedLeft));

    if (!m_inflating) {
        // A loop, because a block holding only encryption header bytes makes Refill succeed with
        // avail_in still zero.
        while (m_inflate.avail_in == 0) {
            if (!Refill()) return failed();
        }
        std::size_t size = std::min<std::size_t>(wanted, m_inflate.avail_in);
        std::span<const std::uint8_t> bytes(m_inflate.next_in, size);
        m_inflate.next_in += size;
        m_inflate.avail_in -= static_cast<uInt>(size);
        TakeOutput(bytes);
        return {ZipResult::Ok, bytes};
    }

    m_inflate.next_out = buffer.data();
    m_inflate.avail_out = static_cast<uInt>(wanted);
    while (m_inflate.avail_out > 0) {
        // Inflate first: it may still hold output for input it has already taken.
        int status = inflate(&m_inflate, Z_SYNC_FLUSH);
        if (status == Z_STREAM_END) {
            // If the deflate stream ends early, m_uncompressedLeft stays above zero and Intact is
            // false.
            m_complete = true;
            break;
        }
        if (status == Z_OK) continue;
        // No progress: fine only when it was for want of input and more input comes.
        if (status != Z_BUF_ERROR || m_inflate.avail_in != 0 || !Refill()) return failed();
    }
    std::span<const std::uint8_t> bytes(buffer.data(), wanted - m_inflate.avail_out);
    TakeOutput(bytes);
    return {ZipResult::Ok, bytes};
}
