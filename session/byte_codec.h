#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tallivo::session {

// The stored session's integers are little-endian; a text is its u32 length, then its bytes.
void PutU16(std::string& out, std::uint16_t value);
void PutU32(std::string& out, std::uint32_t value);
void PutU64(std::string& out, std::uint64_t value);
void PutText(std::string& out, std::string_view text);

// The u32 at `at`, which must lie wholly inside `bytes`.
[[nodiscard]] std::uint32_t GetU32(std::string_view bytes, std::size_t at);

// Reads a payload front to back; any read past its end gives nothing.
class PayloadReader {
  public:
    explicit PayloadReader(std::string_view bytes) : bytes_(bytes) {}

    [[nodiscard]] std::optional<std::uint8_t> U8();
    [[nodiscard]] std::optional<std::uint16_t> U16();
    [[nodiscard]] std::optional<std::uint32_t> U32();
    [[nodiscard]] std::optional<std::uint64_t> U64();
    [[nodiscard]] std::optional<std::string_view> Text();
    [[nodiscard]] bool AtEnd() const { return at_ == bytes_.size(); }

  private:
    std::string_view bytes_;
    std::size_t at_ = 0;
};

}  // namespace tallivo::session
