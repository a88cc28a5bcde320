#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tallivo::document {

// A register as it is saved: its IEEE-754 bits, "0x" and 16 lower-case hex digits, which give
// it back bit for bit, then a space and its shortest decimal text for the reader's eye.
void AppendRegister(std::string& out, double value);

enum class NumberReading { kRead, kMalformed, kOutOfRange };

struct ReadNumber {
    NumberReading reading = NumberReading::kMalformed;
    std::uint64_t value = 0;
};

// The register that `field` writes; none unless it is exactly what AppendRegister writes.
[[nodiscard]] std::optional<double> ReadRegister(std::string_view field);
// Decimal digits, no sign, no leading zero; out of range above `max`.
[[nodiscard]] ReadNumber ReadUnsigned(std::string_view field, std::uint64_t max);

}  // namespace tallivo::document
