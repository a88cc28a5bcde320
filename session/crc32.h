#pragma once

#include <cstdint>
#include <string_view>

namespace tallivo::session {

// The CRC-32 of zlib, PNG and Ethernet (reflected polynomial 0xEDB88320, initial and final
// value 0xFFFFFFFF): Crc32("123456789") is 0xCBF43926.
[[nodiscard]] std::uint32_t Crc32(std::string_view bytes) noexcept;

// The CRC-32 of bytes given in pieces: start with kCrc32Start, feed every piece in order to
// Crc32Update, and finish with Crc32Finish.
inline constexpr std::uint32_t kCrc32Start = 0xFFFFFFFFU;
[[nodiscard]] std::uint32_t Crc32Update(std::uint32_t crc, std::string_view bytes) noexcept;
[[nodiscard]] constexpr std::uint32_t Crc32Finish(std::uint32_t crc) noexcept {
    return crc ^ 0xFFFFFFFFU;
}

}  // namespace tallivo::session
