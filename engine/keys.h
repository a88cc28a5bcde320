#pragma once

#include <cstdint>

namespace tallivo::engine {

// A key of the face, 0 to 27; any other value is a key press that runs no action.
using KeyNumber = std::int16_t;
// The character code of a typed character, as the window hands it over.
using CharCode = std::int16_t;

namespace key {
inline constexpr KeyNumber kDigit0 = 0;
inline constexpr KeyNumber kDigit9 = 9;
inline constexpr KeyNumber kDoubleZero = 10;
inline constexpr KeyNumber kPoint = 11;
inline constexpr KeyNumber kClearEntry = 12;
inline constexpr KeyNumber kTimes = 13;
inline constexpr KeyNumber kEquals = 14;
inline constexpr KeyNumber kDivide = 15;
inline constexpr KeyNumber kClearAll = 16;
inline constexpr KeyNumber kAdd = 17;
inline constexpr KeyNumber kSubtract = 18;
inline constexpr KeyNumber kPercent = 19;
inline constexpr KeyNumber kGrandTotal = 20;
inline constexpr KeyNumber kSubTotal = 21;
inline constexpr KeyNumber kMemoryAdd = 22;
inline constexpr KeyNumber kMemorySubtract = 23;
inline constexpr KeyNumber kMemoryRecall = 24;
inline constexpr KeyNumber kMemoryClear = 25;
inline constexpr KeyNumber kPrint = 26;
inline constexpr KeyNumber kBackspace = 27;
inline constexpr int kCount = 28;
}  // namespace key

}  // namespace tallivo::engine
