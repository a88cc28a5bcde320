#pragma once

#include <cstdint>
#include <string_view>

namespace tallivo::session {

// The CRC-32 of zlib, PNG and Ethernet (reflected polynomial 0xEDB88320, initial and final
// value 0xFFFFFFFF): Crc32("123456789") is 0xCBF43926.
[[nodiscard]] std::uint32_t Crc32(std::string_view bytes) noexcept;

}  // namespace tallivo::session
