#pragma once

#include <cstdint>
#include <string>

namespace tallivo::engine {

// Decimal settings: 0 to 3 are Fixed with that many decimals, 4 is Float.
inline constexpr std::int16_t kFixedMin = 0;
inline constexpr std::int16_t kFixedMax = 3;
inline constexpr std::int16_t kFloat = 4;

// The calculator's state.  The float registers may hold infinities or NaN after an
// overflow or a division by zero: register arithmetic never traps.
struct Registers {
    double dblTotal = 0.0;   // running total of + and -
    double dblFirst = 0.0;   // first factor or dividend
    double dblSecond = 0.0;  // second factor or divisor
    double dblResult = 0.0;  // last product or quotient
    double dblMemory = 0.0;
    std::string strOp;       // pending operation: "", "M" (multiply) or "D" (divide)
    std::int16_t intDP = 0;  // decimal setting, 0 to 4
    std::string strFormat;   // pattern of the last Fixed setting: "0", "0.0", "0.00" or "0.000"
};

}  // namespace tallivo::engine
