/*
 * Writes zip archives in memory, field by field, least significant byte first. BuildArchive goes
 * over the members once, adding local headers and data to one string and directory records to
 * another, then joins them and appends the end record. Offsets stored in the archive leave the
 * prefix out, while the positions in BuiltArchive count it, so a test can hand those to PutLe16
 * and PutLe32 to overwrite a field. The other functions supply compressed data, checksums, extra
 * blocks and repeatable content.
 */
#include "support/ZipArchiveBuilder.h"

#include <zlib.h>

namespace {

void AppendLe16(std::string& out, std::uint16_t value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>(value >> 8);
}

// The low half goes first: 0x04034B50 comes out as the bytes 50 4B 03 04.
void AppendLe32(std::string& out, std::uint32_t value) {
    AppendLe16(out, static_cast<std::uint16_t>(value & 0xFFFF));
    AppendLe16(out, static_cast<std::uint16_t>(value >> 16));
}

// The traditional PKWARE cipher, written out again here so that the reader's own
// copy is checked against an independent one.
class TestCipher {
public:
    // The keys change with every byte, so one object serves one member: password first, then its
    // header and data in a single run.
    explicit TestCipher(std::string_view password) {
        for (char c : password)
            Update(static_cast<std::uint8_t>(c));
    }
    std::string Encrypt(std::string_view plain) {
        std::string out;
        for (char c : plain) {
            // Bit 1 keeps t from being 0 or 1, where the product below would be 0. With 16 bits in
            // each factor the product fits 32 bits. From the starting keys t is 0x7892 and the
            // byte mixed in is 0xAB.
            std::uint32_t t = (keys[2] | 2) & 0xFFFF;
            auto p = static_cast<std::uint8_t>(c);
            out += static_cast<char>(p ^ static_cast<std::uint8_t>((t * (t ^ 1)) >> 8));
            // The plain byte goes into the keys, not the encrypted one: a reader has it after
            // decrypting, and so stays in step.
            Update(p);
        }
        return out;
    }

private:
    // One bare CRC step. zlib's crc32 also inverts the value before and after, so it cannot simply
    // take this one's place.
    static std::uint32_t Crc(std::uint32_t crc, std::uint8_t b) {
        crc ^= b;
        for (int i = 0; i < 8; ++i)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
        return crc;
    }
    void Update(std::uint8_t p) {
        // The order matters: each key takes in the new value of the one before it. The
        // multiplication is meant to wrap at 32 bits.
        keys[0] = Crc(keys[0], p);
        keys[1] = (keys[1] + (keys[0] & 0xFF)) * 134775813 + 1;
        keys[2] = Crc(keys[2], static_cast<std::uint8_t>(keys[1] >> 24));
    }
    std::uint32_t keys[3] = {0x12345678, 0x23456789, 0x34567890};
};

}  // namespace

std::string RawDeflate(std::string_view data) {
    z_stream stream{};
    // Negative window bits leave out zlib's header and checksum, since a zip member holds the bare
    // deflate stream.
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // deflateBound gives room enough for the single Z_FINISH call; the string is cut to the real
    // length afterwards.
    std::string out(deflateBound(&stream, data.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

std::uint32_t Crc32Of(std::string_view data) {
    return static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size())));
}

BuiltArchive BuildArchive(const std::vector<TestMember>& members, std::string_view prefix,
                          std::string_view comment) {
    BuiltArchive built;
    std::string archive;
    std::string central;
    for (const TestMember& m : members) {
        std::uint32_t crc = Crc32Of(m.content);
        // Any method but 8 stores the content as it is, yet its number still goes into the
        // headers.
        std::string data = m.method == 8 ? RawDeflate(m.content) : m.content;
        std::uint16_t flags = m.flags;
        if (m.password) {
            flags |= 1;
            std::string header = "\x11\x22\x33\x44\x55\x66\x77\x88\x99\xAA\xBB";
            // The twelfth header byte lets a reader notice a wrong password. With bit 3 set it is
            // the second byte of the time stamp, 0x00 for 0x5A210000; otherwise it is the top byte
            // of the checksum, 0xCB for 0xCBF43926. The header makes the stored data 12 bytes
            // longer.
            header += static_cast<char>((flags & 8) ? (m.dosDateTime >> 8) & 0xFF : crc >> 24);
            data = TestCipher(*m.password).Encrypt(header + data);
        }
        auto localOffset = static_cast<std::uint32_t>(archive.size());
        // Behind a prefix of 100 bytes the first member is stored with offset 0 but reported at
        // 100.
        built.localHeaders.push_back(prefix.size() + archive.size());
        AppendLe32(archive, 0x04034B50);
        AppendLe16(archive, 20);
        AppendLe16(archive, flags);
        AppendLe16(archive, m.method);
        AppendLe32(archive, m.dosDateTime);
        // With bit 3 set the local header carries zeros, and the checksum and sizes follow the
        // data. The directory record has the real values either way.
        bool after = (flags & 8) != 0;
        AppendLe32(archive, after ? 0 : crc);
        AppendLe32(archive, after ? 0 : static_cast<std::uint32_t>(data.size()));
        AppendLe32(archive, after ? 0 : static_cast<std::uint32_t>(m.content.size()));
        AppendLe16(archive, static_cast<std::uint16_t>(m.name.size()));
        AppendLe16(archive, static_cast<std::uint16_t>(m.localExtra.size()));
        archive += m.name;
        archive += m.localExtra;
        archive += data;
        if (after) {
            AppendLe32(archive, 0x08074B50);
            AppendLe32(archive, crc);
            AppendLe32(archive, static_cast<std::uint32_t>(data.size()));
            AppendLe32(archive, static_cast<std::uint32_t>(m.content.size()));
        }

        // Relative to the directory for now; where that starts is known only after the last
        // member.
        built.centralHeaders.push_back(central.size());
        AppendLe32(central, 0x02014B50);
        AppendLe16(central, m.versionMadeBy);
        AppendLe16(central, 20);
        AppendLe16(central, flags);
        AppendLe16(central, m.method);
        AppendLe32(central, m.dosDateTime);
        AppendLe32(central, crc);
        AppendLe32(central, static_cast<std::uint32_t>(data.size()));
        AppendLe32(central, static_cast<std::uint32_t>(m.content.size()));
        AppendLe16(central, static_cast<std::uint16_t>(m.name.size()));
        // No extra field here: localExtra appears in the local header alone.
        AppendLe16(central, 0);
        AppendLe16(central, 0);
        AppendLe16(central, 0);
        AppendLe16(central, 0);
        AppendLe32(central, m.externalAttributes);
        AppendLe32(central, localOffset);
        central += m.name;
    }
    std::size_t centralOffset = archive.size();
    for (std::size_t& at : built.centralHeaders)
        at += prefix.size() + centralOffset;
    archive += central;
    built.endRecord = prefix.size() + archive.size();
    AppendLe32(archive, 0x06054B50);
    AppendLe16(archive, 0);
    AppendLe16(archive, 0);
    AppendLe16(archive, static_cast<std::uint16_t>(members.size()));
    AppendLe16(archive, static_cast<std::uint16_t>(members.size()));
    AppendLe32(archive, static_cast<std::uint32_t>(central.size()));
    AppendLe32(archive, static_cast<std::uint32_t>(centralOffset));
    AppendLe16(archive, static_cast<std::uint16_t>(comment.size()));
    archive += comment;
    built.bytes = std::string(prefix) + archive;
    return built;
}

// The flag byte is not compared with the number of times, so a test can make them disagree. One
// time gives 1 + 4 = 5 bytes of data.
std::string ExtendedTimestampBlock(std::uint8_t flags, const std::vector<std::int32_t>& times) {
    std::string data(1, static_cast<char>(flags));
    for (std::int32_t t : times)
        AppendLe32(data, static_cast<std::uint32_t>(t));
    return ExtraBlock(0x5455, data);
}

std::string ExtraBlock(std::uint16_t tag, std::string_view data) {
    std::string block;
    AppendLe16(block, tag);
    AppendLe16(block, static_cast<std::uint16_t>(data.size()));
    block += data;
    return block;
}

// Overwrites in place without a range check: offset + 1 must lie inside `bytes`.
void PutLe16(std::string& bytes, std::size_t offset, std::uint16_t value) {
    bytes[offset] = static_cast<char>(value & 0xFF);
    bytes[offset + 1] = static_cast<char>(value >> 8);
}

void PutLe32(std::string& bytes, std::size_t offset, std::uint32_t value) {
    PutLe16(bytes, offset, static_cast<std::uint16_t>(value & 0xFFFF));
    PutLe16(bytes, offset + 2, static_cast<std::uint16_t>(value >> 16));
}

std::string CompressibleText(std::size_t size) {
    std::string text;
    for (unsigned line = 0; text.size() < size; ++line)
        text += "line " + std::to_string(line) + " of the settings and the icon\r\n";
    // Whole lines were added until the size was reached or passed, so the last one may be cut
    // short.
    text.resize(size);
    return text;
}

std::string NoiseBytes(std::size_t size, std::uint32_t seed) {
    std::string bytes(size, '\0');
    // The added 1 gives seed 0 a start of 1; from zero, the shifts and xors below would yield only
    // zeros.
    std::uint32_t x = seed * 2654435761u + 1;
    for (char& c : bytes) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        c = static_cast<char>(x >> 24);
    }
    return bytes;
}
