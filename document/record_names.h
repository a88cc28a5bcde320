#pragma once

#include <array>
#include <string_view>
#include <utility>

// The names of a saved tape's records and of its fixed values, shared by its writer and
// reader.
namespace tallivo::document::record {

// The base, in this order.
inline constexpr std::string_view kDecimals = "decimals";
inline constexpr std::string_view kPattern = "pattern";
inline constexpr std::string_view kPending = "pending";
inline constexpr std::string_view kTotal = "total";
inline constexpr std::string_view kFirst = "first";
inline constexpr std::string_view kSecond = "second";
inline constexpr std::string_view kResult = "result";
inline constexpr std::string_view kMemory = "memory";
inline constexpr std::string_view kEntry = "entry";
inline constexpr std::string_view kOperator = "operator";
inline constexpr std::string_view kMemoryIndicator = "memory-indicator";
inline constexpr std::string_view kMemoryTooltip = "memory-tooltip";
inline constexpr std::string_view kLine = "line";
inline constexpr std::string_view kBaseSelection = "base-selection";
// The inputs.
inline constexpr std::string_view kKey = "key";
inline constexpr std::string_view kAmount = "amount";
inline constexpr std::string_view kSetDecimals = "set-decimals";
// What follows the line or input that wrote the line it is about.
inline constexpr std::string_view kMark = "mark";
inline constexpr std::string_view kNote = "note";
inline constexpr std::string_view kSelected = "selected";
inline constexpr std::string_view kEnd = "end";

inline constexpr std::array<std::string_view, 21> kAll = {
    kDecimals, kPattern,       kPending, kTotal,    kFirst,           kSecond,
    kResult,   kMemory,        kEntry,   kOperator, kMemoryIndicator, kMemoryTooltip,
    kLine,     kBaseSelection, kKey,     kAmount,   kSetDecimals,     kMark,
    kNote,     kSelected,      kEnd};

// A mark of a line that a correction brought.
inline constexpr std::string_view kNewLine = "new";
inline constexpr std::string_view kNone = "none";

// The pending operation's register value and its name.
inline constexpr std::array<std::pair<std::string_view, std::string_view>, 3> kPendingNames = {{
    {"", "none"},
    {"M", "multiply"},
    {"D", "divide"},
}};
// The patterns of a Fixed setting the decimal register may hold.
inline constexpr std::array<std::string_view, 5> kPatterns = {"", "0", "0.0", "0.00", "0.000"};

}  // namespace tallivo::document::record
