#pragma once

#include <cstdint>
#include <span>
#include <string_view>

// The traditional PKWARE stream cipher of APPNOTE (section 6.1).
class ZipDecryption {
public:
    explicit ZipDecryption(std::string_view password);

    // Decrypts `bytes` where they lie.
    void Decrypt(std::span<std::uint8_t> bytes);

private:
    void UpdateKeys(std::uint8_t plain);

    std::uint32_t m_keys[3];
};
