/*
 * Decrypts with three running keys that the password sets up and each plaintext byte then
 * advances, so a stream must be passed in order from its start, in pieces of any size.
 */
#include "zip/ZipDecryption.h"

#include <zlib.h>

namespace {

std::uint32_t Crc32Byte(std::uint32_t crc, std::uint8_t byte) {
    static const z_crc_t* const table = get_crc_table();
    return table[(crc ^ byte) & 0xFF] ^ (crc >> 8);
}

}  // namespace

ZipDecryption::ZipDecryption(std::string_view password) : m_keys{0x12345678, 0x23456789, 0x34567890} {
    for (char c : password)
        UpdateKeys(static_cast<std::uint8_t>(c));
}

void ZipDecryption::UpdateKeys(std::uint8_t plain) {
    m_keys[0] = Crc32Byte(m_keys[0], plain);
    m_keys[1] = (m_keys[1] + (m_keys[0] & 0xFF)) * 134775813 + 1;
    m_keys[2] = Crc32Byte(m_keys[2], static_cast<std::uint8_t>(m_keys[1] >> 24));
}

void ZipDecryption::Decrypt(std::span<std::uint8_t> bytes) {
    for (std::uint8_t& byte : bytes) {
        std::uint32_t temp = (m_keys[2] | 2) & 0xFFFF;
        // At most 65535 * 65534, which still fits 32 bits.
        byte ^= static_cast<std::uint8_t>((temp * (temp ^ 1)) >> 8);
        // The byte is plaintext by now, which the keys must advance on.
        UpdateKeys(byte);
    }
}
