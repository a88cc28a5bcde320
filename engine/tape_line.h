#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tallivo::engine::tape_line {

// The literals a tape line is made of.  An amount line is a prefix followed directly by the
// text of an amount; the separator and the empty line stand alone.
inline constexpr std::string_view kAddPrefix = " +   ";
inline constexpr std::string_view kSubtractPrefix = " -   ";
inline constexpr std::string_view kFactorPrefix = " *   ";
inline constexpr std::string_view kDivisorPrefix = " /   ";
inline constexpr std::string_view kResultPrefix = " =   ";
inline constexpr std::string_view kSubTotalPrefix = " ST   ";
inline constexpr std::string_view kGrandTotalPrefix = " GT   ";
inline constexpr std::string_view kSeparatorText = " ---------------";

// What a line is, kept beside its text so that nothing downstream reads the text again.  One
// byte: a tape keeps one per line, and a tape can hold millions of lines.
enum class LineKind : std::uint8_t {
    // Amount lines, their prefix and then the amount.
    kAdd,
    kSubtract,
    kFactor,
    kDivisor,
    kResult,
    kSubTotal,
    kGrandTotal,
    // Lines of their own.
    kSeparator,
    kEmpty,
    // A stored line of no shape the calculator writes: its text alone, no amount.
    kOther,
};

[[nodiscard]] constexpr bool HasAmount(LineKind kind) {
    return kind <= LineKind::kGrandTotal;
}

// The text a line of `kind` starts with: an amount line's prefix, the separator whole, and
// nothing for the empty line and for another line.
[[nodiscard]] constexpr std::string_view Prefix(LineKind kind) {
    switch (kind) {
        case LineKind::kAdd:
            return kAddPrefix;
        case LineKind::kSubtract:
            return kSubtractPrefix;
        case LineKind::kFactor:
            return kFactorPrefix;
        case LineKind::kDivisor:
            return kDivisorPrefix;
        case LineKind::kResult:
            return kResultPrefix;
        case LineKind::kSubTotal:
            return kSubTotalPrefix;
        case LineKind::kGrandTotal:
            return kGrandTotalPrefix;
        case LineKind::kSeparator:
            return kSeparatorText;
        case LineKind::kEmpty:
        case LineKind::kOther:
            break;
    }
    return {};
}

// An amount line's operation as the paper shows it: its prefix without the spaces that line
// the amount up (" +", " GT").  Empty for the other kinds.
[[nodiscard]] constexpr std::string_view Operation(LineKind kind) {
    if (!HasAmount(kind)) {
        return {};
    }
    const std::string_view prefix = Prefix(kind);
    return prefix.substr(0, prefix.find_last_not_of(' ') + 1);
}

// The operation's sign alone ("+", "GT"), as a table of the tape names it.
[[nodiscard]] constexpr std::string_view Sign(LineKind kind) {
    const std::string_view operation = Operation(kind);
    const std::size_t start = operation.find_first_not_of(' ');
    return start == std::string_view::npos ? std::string_view{} : operation.substr(start);
}

// The amount of a line of `kind` whose text is `text`: what follows the prefix.  Empty for a
// line without an amount.  The kind says where the amount starts; the text is not searched.
[[nodiscard]] constexpr std::string_view AmountIn(std::string_view text, LineKind kind) {
    return HasAmount(kind) ? text.substr(Prefix(kind).size()) : std::string_view{};
}

// The text of a line of `kind` with `amount`, which only an amount line has.
[[nodiscard]] inline std::string Text(LineKind kind, std::string_view amount) {
    const std::string_view prefix = Prefix(kind);
    std::string text;
    text.reserve(prefix.size() + amount.size());
    text += prefix;
    text += amount;
    return text;
}

}  // namespace tallivo::engine::tape_line
