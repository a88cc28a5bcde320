/*
 * Writes and reads the number fields of a saved tape's records. A register is written as its bits
 * plus a decimal text, and reading rebuilds the value from the bits, then writes it again and
 * compares, so both directions share one spelling. Unsigned numbers have a reader of their own
 * that tells bad spelling from a value too large.
 */
#include "document/number_fields.h"

#include <array>
#include <bit>
#include <charconv>

namespace tallivo::document {
namespace {

constexpr std::string_view kHexDigits = "0123456789abcdef";
// Also the index of the space after the digits: 0x takes 2 characters and the digits 16.
constexpr std::size_t kBitsLength = 2 + 16;

}  // namespace

void AppendRegister(std::string& out, double value) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    out += "0x";
    // Highest four bits first with leading zeros kept, so 1.0 becomes 0x3ff0000000000000 1.
    for (int shift = 60; shift >= 0; shift -= 4) {
        out += kHexDigits[(bits >> static_cast<unsigned>(shift)) & 0xFU];
    }
    out += ' ';
    std::array<char, 32> text{};
    const std::to_chars_result written =
        std::to_chars(text.data(), text.data() + text.size(), value);
    out.append(text.data(), written.ptr);
}

std::optional<double> ReadRegister(std::string_view field) {
    if (field.size() <= kBitsLength || !field.starts_with("0x") || field[kBitsLength] != ' ') {
        return std::nullopt;
    }
    std::uint64_t bits = 0;
    for (const char c : field.substr(2, 16)) {
        const std::size_t at = kHexDigits.find(c);
        if (at == std::string_view::npos) {
            return std::nullopt;
        }
        bits = bits << 4U | at;
    }
    const auto value = std::bit_cast<double>(bits);
    // The decimal text must be the one the bits give: a hand edit of either is noticed.
    std::string again;
    AppendRegister(again, value);
    if (again != field) {
        return std::nullopt;
    }
    return value;
}

ReadNumber ReadUnsigned(std::string_view field, std::uint64_t max) {
    if (field.empty() || (field.size() > 1 && field.front() == '0')) {
        return {};
    }
    std::uint64_t value = 0;
    // Digits are checked before the conversion, so 99999999999999999999x is malformed rather than
    // out of range.
    for (const char c : field) {
        if (c < '0' || c > '9') {
            return {};
        }
    }
    const std::from_chars_result read =
        std::from_chars(field.data(), field.data() + field.size(), value);
    if (read.ec == std::errc::result_out_of_range || (read.ec == std::errc() && value > max)) {
        return {NumberReading::kOutOfRange, 0};
    }
    if (read.ec != std::errc() || read.ptr != field.data() + field.size()) {
        return {};
    }
    return {NumberReading::kRead, value};
}

}  // namespace tallivo::document
