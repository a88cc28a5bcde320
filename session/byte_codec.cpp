/*
 * Turns integers and texts into bytes and reads them back. The Put functions append to a string,
 * while PayloadReader steps through bytes it does not own, with at_ marking the next one to read.
 * The bytes carry no type marks, so values must be read in the order and widths in which they were
 * written.
 */
#include "session/byte_codec.h"

namespace tallivo::session {

// 0x1234 goes out as 0x34, then 0x12.
void PutU16(std::string& out, std::uint16_t value) {
    out.push_back(static_cast<char>(value & 0xFFU));
    out.push_back(static_cast<char>(value >> 8U));
}

void PutU32(std::string& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<char>((value >> static_cast<unsigned>(shift)) & 0xFFU));
    }
}

void PutU64(std::string& out, std::uint64_t value) {
    PutU32(out, static_cast<std::uint32_t>(value));
    PutU32(out, static_cast<std::uint32_t>(value >> 32U));
}

void PutText(std::string& out, std::string_view text) {
    PutU32(out, static_cast<std::uint32_t>(text.size()));
    out.append(text);
}

std::uint32_t GetU32(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        // Going through unsigned char keeps a byte such as 0x80 from being sign-extended into the
        // higher bits where char is signed.
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    }
    return value;
}

std::optional<std::uint8_t> PayloadReader::U8() {
    if (at_ == bytes_.size()) {
        return std::nullopt;
    }
    return static_cast<std::uint8_t>(bytes_[at_++]);
}

std::optional<std::uint16_t> PayloadReader::U16() {
    // With a single byte left, low takes it and high fails, so a failed read can still move at_.
    const auto low = U8();
    const auto high = U8();
    if (!low || !high) {
        return std::nullopt;
    }
    return static_cast<std::uint16_t>(*low | *high << 8U);
}

std::optional<std::uint32_t> PayloadReader::U32() {
    // at_ never passes the end, so this subtraction cannot wrap.
    if (bytes_.size() - at_ < 4) {
        return std::nullopt;
    }
    const std::uint32_t value = GetU32(bytes_, at_);
    at_ += 4;
    return value;
}

std::optional<std::uint64_t> PayloadReader::U64() {
    const auto low = U32();
    const auto high = U32();
    if (!low || !high) {
        return std::nullopt;
    }
    return static_cast<std::uint64_t>(*high) << 32U | *low;
}

std::optional<std::string_view> PayloadReader::Text() {
    const auto size = U32();
    if (!size || bytes_.size() - at_ < *size) {
        return std::nullopt;
    }
    // The view points into the payload, so it is valid only as long as those bytes are.
    const std::string_view text = bytes_.substr(at_, *size);
    at_ += *size;
    return text;
}

}  // namespace tallivo::session
