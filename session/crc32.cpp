/*
 * Computes the CRC-32 of a byte string, either in one call or piece by piece: start from
 * kCrc32Start, pass each result of Crc32Update into the next call, and end with Crc32Finish. The
 * lookup tables are built at compile time.
 */
#include "session/crc32.h"

#include <array>

namespace tallivo::session {
namespace {

// Eight tables, so that the loop takes eight bytes a step ("slicing by 8"): a stored tape of
// a million lines is checked in a few milliseconds instead of tens.
using Tables = std::array<std::array<std::uint32_t, 256>, 8>;

constexpr Tables MakeTables() {
    Tables tables{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int bit = 0; bit < 8; ++bit) {
            c = (c & 1U) != 0 ? 0xEDB88320U ^ (c >> 1U) : c >> 1U;
        }
        tables[0][n] = c;
    }
    for (std::uint32_t n = 0; n < 256; ++n) {
        for (std::size_t t = 1; t < tables.size(); ++t) {
            const std::uint32_t previous = tables[t - 1][n];
            // Pushes one more zero byte through the previous table's entry, so tables[t][n] is the
            // effect of byte n with t zero bytes after it.
            tables[t][n] = tables[0][previous & 0xFFU] ^ (previous >> 8U);
        }
    }
    return tables;
}

constexpr Tables kTables = MakeTables();

std::uint32_t Byte(std::string_view bytes, std::size_t at) {
    return static_cast<unsigned char>(bytes[at]);
}

}  // namespace

std::uint32_t Crc32(std::string_view bytes) noexcept {
    return Crc32Finish(Crc32Update(kCrc32Start, bytes));
}

std::uint32_t Crc32Update(std::uint32_t crc, std::string_view bytes) noexcept {
    std::size_t at = 0;
    for (; at + 8 <= bytes.size(); at += 8) {
        // The crc so far is mixed into the first four bytes. The first of the eight has seven
        // bytes after it and so uses table 7, and the last uses table 0.
        const std::uint32_t low = crc ^ (Byte(bytes, at) | Byte(bytes, at + 1) << 8U |
                                         Byte(bytes, at + 2) << 16U | Byte(bytes, at + 3) << 24U);
        crc = kTables[7][low & 0xFFU] ^ kTables[6][(low >> 8U) & 0xFFU] ^
              kTables[5][(low >> 16U) & 0xFFU] ^ kTables[4][low >> 24U] ^
              kTables[3][Byte(bytes, at + 4)] ^ kTables[2][Byte(bytes, at + 5)] ^
              kTables[1][Byte(bytes, at + 6)] ^ kTables[0][Byte(bytes, at + 7)];
    }
    // Takes the last bytes one at a time, seven at most: 20 bytes make two steps of eight and four
    // here.
    for (; at < bytes.size(); ++at) {
        crc = kTables[0][(crc ^ Byte(bytes, at)) & 0xFFU] ^ (crc >> 8U);
    }
    return crc;
}

}  // namespace tallivo::session
