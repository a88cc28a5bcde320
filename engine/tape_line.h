#pragma once

#include <string_view>

namespace tallivo::tape_line {

// The literals a tape line is made of.  An amount line is a prefix followed directly by the
// text of an amount; the separator and the empty line stand alone.
inline constexpr std::string_view kAdd = " +   ";
inline constexpr std::string_view kSubtract = " -   ";
inline constexpr std::string_view kFactor = " *   ";
inline constexpr std::string_view kDivisor = " /   ";
inline constexpr std::string_view kResult = " =   ";
inline constexpr std::string_view kSubTotal = " ST   ";
inline constexpr std::string_view kGrandTotal = " GT   ";
inline constexpr std::string_view kSeparator = " ---------------";

}  // namespace tallivo::tape_line
