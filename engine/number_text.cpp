#include "engine/number_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>
#include <system_error>

namespace tallivo::engine {
namespace {

constexpr int kSignificantDigits = 15;
constexpr int kPlainExponentMin = -5;  // 1e-5 still shows in plain digits
constexpr int kPlainExponentMax = 14;  // 1e15 and above show with an exponent
constexpr int kFixedMostDecimals = 3;  // of the pattern "0.000"
// Every power of ten up to 10^15, each exact in a double.
constexpr std::array<double, kSignificantDigits + 1> kPowersOfTen = {
    1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// A finite nonzero value rounded to 15 significant digits: the value is
// 0.digits x 10^(exponent + 1), i.e. digits[0] stands at 10^exponent.
struct Decimal {
    bool negative = false;
    // Exactly 15, the first nonzero; held in place, as each amount line of a long tape makes one.
    std::array<char, kSignificantDigits> digits{};

    [[nodiscard]] std::string_view Digits() const { return {digits.data(), digits.size()}; }
    // Puts the digits of `number`, which has 15 or fewer, first, then zeros.
    void SetDigits(std::uint64_t number) {
        const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), number).ptr;
        std::fill(end, digits.data() + digits.size(), '0');
    }
    int exponent = 0;
};

// The value's 15 significant digits when it lies exactly halfway between two of them,
// rounded away from zero; nullopt for every other value.  The value is m * 2^e with m odd;
// it is a 16-digit decimal N * 10^q ending in 5 only when q = e and N = m * 5^-e (e <= 0)
// or N = m / 5^e (e > 0), so a few multiplications or divisions decide it exactly.
std::optional<Decimal> HalfwayRoundedAway(double value) {
    constexpr std::uint64_t kSixteenDigitsMin = 1'000'000'000'000'000;
    constexpr std::uint64_t kSixteenDigitsEnd = 10'000'000'000'000'000;
    constexpr int kMantissaBits = 52;
    constexpr int kExponentBias = 1075;  // bias and the 52 fraction bits
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const auto biased = static_cast<int>((bits >> kMantissaBits) & 0x7ff);
    std::uint64_t m = bits & ((std::uint64_t{1} << kMantissaBits) - 1);
    int e = 1 - kExponentBias;  // subnormal
    if (biased != 0) {
        m |= std::uint64_t{1} << kMantissaBits;
        e = biased - kExponentBias;
    }
    const int twos = std::countr_zero(m);
    m >>= twos;
    e += twos;
    for (int i = e; i < 0 && m < kSixteenDigitsEnd; ++i) {
        m *= 5;
    }
    for (int i = 0; i < e; ++i) {
        if (m % 5 != 0) {
            return std::nullopt;
        }
        m /= 5;
    }
    if (m < kSixteenDigitsMin || m >= kSixteenDigitsEnd || m % 5 != 0) {
        return std::nullopt;
    }
    Decimal dec;
    dec.negative = std::signbit(value);
    const std::uint64_t rounded = (m + 5) / 10;
    if (rounded == kSixteenDigitsMin) {  // 99...95 carries into a new leading digit
        dec.SetDigits(rounded / 10);
        dec.exponent = e + kSignificantDigits + 1;
    } else {
        dec.SetDigits(rounded);
        dec.exponent = e + kSignificantDigits;
    }
    return dec;
}

// The largest double's 15 digits.  The four largest doubles, that one included, round up
// past them to a text that reads back as infinity; they are cut to these digits instead.
constexpr std::string_view kLargestFiniteDigits = "179769313486231";
constexpr int kLargestFiniteExponent = 308;

// Reads "-d.dddddddddddddde+XX" as std::to_chars writes it in scientific form with 15
// significant digits.
Decimal ReadScientific(std::string_view text) {
    Decimal dec;
    std::size_t pos = 0;
    if (text[pos] == '-') {
        dec.negative = true;
        ++pos;
    }
    for (std::size_t at = 0; pos < text.size() && text[pos] != 'e'; ++pos) {
        if (text[pos] != '.') {
            dec.digits[at++] = text[pos];
        }
    }
    ++pos;  // 'e'
    const bool negativeExponent = text[pos] == '-';
    ++pos;  // sign
    int exponent = 0;
    std::from_chars(text.data() + pos, text.data() + text.size(), exponent);
    dec.exponent = negativeExponent ? -exponent : exponent;
    return dec;
}

// The digits of `number` (nonzero) less one.
int Places(std::uint64_t number) {
    int places = 0;
    for (; number >= 10; number /= 10) {
        ++places;
    }
    return places;
}

// The value's 15 digits when it is a whole number of millionths or coarser, that number of
// fewer than 16 digits: its digits.  In the normal range no two decimals of 15 digits read
// back as the same double, so a decimal that short which reads back as the value is the one
// nearest to it, and no tie.  The amounts people type and their sums are mostly such, and
// they are found by a few multiplications rather than a conversion of the whole double.
// Nullopt for any other value.
std::optional<Decimal> FewDecimals(double value) {
    constexpr std::size_t kMostPlaces = 6;
    constexpr double kSixteenDigits = 1e15;  // the least number of 16 digits
    const double magnitude = std::fabs(value);
    for (std::size_t places = 0; places <= kMostPlaces; ++places) {
        const double scaled = magnitude * kPowersOfTen[places];
        if (!(scaled < kSixteenDigits)) {
            return std::nullopt;
        }
        const double whole = std::round(scaled);
        // Both exact, so the quotient is the double nearest to whole / 10^places.
        if (whole == 0.0 || whole >= kSixteenDigits || whole / kPowersOfTen[places] != magnitude) {
            continue;
        }
        const auto number = static_cast<std::uint64_t>(whole);
        Decimal dec;
        dec.negative = std::signbit(value);
        dec.SetDigits(number);
        // The places of the number left of its last digit, less those it has after the point.
        dec.exponent = Places(number) - static_cast<int>(places);
        return dec;
    }
    return std::nullopt;
}

// Rounds a finite nonzero value to 15 significant digits, half away from zero.
Decimal ToDecimal(double value) {
    if (std::optional<Decimal> few = FewDecimals(value)) {
        return *few;
    }
    if (std::optional<Decimal> halfway = HalfwayRoundedAway(value)) {
        return *halfway;
    }
    // Not halfway, so the nearest 15 digits are the only right ones whatever the tie rule.
    // "-d.dddddddddddddde+XXX" fits easily.
    std::array<char, 40> buf{};
    const auto result = std::to_chars(buf.data(), buf.data() + buf.size(), value,
                                      std::chars_format::scientific, kSignificantDigits - 1);
    Decimal dec = ReadScientific(
        std::string_view(buf.data(), static_cast<std::size_t>(result.ptr - buf.data())));
    if (dec.exponent == kLargestFiniteExponent && dec.Digits() > kLargestFiniteDigits) {
        std::copy(kLargestFiniteDigits.begin(), kLargestFiniteDigits.end(), dec.digits.begin());
    }
    return dec;
}

std::optional<std::string> NonFiniteText(double value) {
    if (std::isnan(value)) {
        return "Undefined";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    return std::nullopt;
}

std::string GeneralText(const Decimal& dec) {
    std::string_view digits = dec.Digits();
    while (digits.size() > 1 && digits.back() == '0') {
        digits.remove_suffix(1);
    }
    std::string text = dec.negative ? "-" : "";
    if (dec.exponent >= kPlainExponentMin && dec.exponent <= kPlainExponentMax) {
        if (dec.exponent >= 0) {
            const auto intLength = static_cast<std::size_t>(dec.exponent) + 1;
            if (digits.size() <= intLength) {
                text += digits;
                text.append(intLength - digits.size(), '0');
            } else {
                text += digits.substr(0, intLength);
                text += '.';
                text += digits.substr(intLength);
            }
        } else {
            text += "0.";
            text.append(static_cast<std::size_t>(-dec.exponent - 1), '0');
            text += digits;
        }
        return text;
    }
    text += digits[0];
    if (digits.size() > 1) {
        text += '.';
        text += digits.substr(1);
    }
    text += dec.exponent < 0 ? "E-" : "E+";
    const int magnitude = dec.exponent < 0 ? -dec.exponent : dec.exponent;
    if (magnitude < 10) {
        text += '0';
    }
    text += std::to_string(magnitude);
    return text;
}

std::optional<int> DecimalsOfPattern(std::string_view pattern) {
    if (pattern == "0") {
        return 0;
    }
    if (pattern == "0.0") {
        return 1;
    }
    if (pattern == "0.00") {
        return 2;
    }
    if (pattern == "0.000") {
        return 3;
    }
    return std::nullopt;
}

// The value of a mantissa of 15 digits or fewer with at most one point, and no exponent:
// its digits as a whole number divided by the power of ten of its decimals.  Both are exact
// in a double, so the division's one rounding gives the double nearest to the decimal, as
// std::from_chars does, without its general conversion: a replay reads every typed amount.
double ShortMantissaValue(std::string_view mantissa) {
    std::uint64_t whole = 0;
    std::size_t decimals = 0;
    bool afterPoint = false;
    for (const char c : mantissa) {
        if (c == '.') {
            afterPoint = true;
            continue;
        }
        whole = whole * 10 + static_cast<std::uint64_t>(c - '0');
        decimals += afterPoint ? 1 : 0;
    }
    return static_cast<double>(whole) / kPowersOfTen[decimals];
}

// Saturating read of an exponent's digits: the exact value beyond a billion changes nothing.
int ReadExponent(std::string_view digits) {
    constexpr int kCap = 1'000'000'000;
    int value = 0;
    for (const char c : digits) {
        value = value > kCap / 10 ? kCap : value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

std::optional<double> ParseEntry(std::string_view text) {
    std::size_t pos = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) {
        ++pos;
    }
    const std::size_t mantissaStart = pos;
    std::size_t pointAt = std::string_view::npos;
    int digitCount = 0;
    for (; pos < text.size(); ++pos) {
        const char c = text[pos];
        if (c >= '0' && c <= '9') {
            ++digitCount;
        } else if (c == '.' && pointAt == std::string_view::npos) {
            pointAt = pos;
        } else {
            break;
        }
    }
    const std::size_t mantissaEnd = pos;
    int exponent = 0;
    if (pos < text.size() && (text[pos] == 'E' || text[pos] == 'e') && digitCount > 0) {
        ++pos;
        bool negativeExponent = false;
        if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
            negativeExponent = text[pos] == '-';
            ++pos;
        }
        const std::size_t exponentStart = pos;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            ++pos;
        }
        if (pos == exponentStart) {
            return std::nullopt;
        }
        const int magnitude = ReadExponent(text.substr(exponentStart, pos - exponentStart));
        exponent = negativeExponent ? -magnitude : magnitude;
    }
    if (pos != text.size()) {
        return std::nullopt;
    }
    if (digitCount == 0) {
        // A lone "." or "-." is the start of a number the user is typing: zero so far, with
        // its sign, as "-0" and "-.0" read.
        if (pointAt == std::string_view::npos || mantissaEnd - mantissaStart != 1) {
            return std::nullopt;
        }
        return negative ? -0.0 : 0.0;
    }

    if (mantissaEnd == text.size() && digitCount <= kSignificantDigits) {
        const double magnitude =
            ShortMantissaValue(text.substr(mantissaStart, mantissaEnd - mantissaStart));
        return negative ? -magnitude : magnitude;
    }
    double value = 0.0;
    const auto result =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (result.ec == std::errc{} && result.ptr == text.data() + text.size()) {
        return value;
    }
    if (result.ec != std::errc::result_out_of_range) {
        return std::nullopt;
    }
    // Beyond the double range: the decimal magnitude of the first significant digit
    // tells an overflow (nearest value infinity) from an underflow (nearest value zero).
    const std::string_view mantissa = text.substr(mantissaStart, mantissaEnd - mantissaStart);
    const std::size_t point =
        pointAt == std::string_view::npos ? mantissa.size() : pointAt - mantissaStart;
    const std::size_t firstSignificant = mantissa.find_first_of("123456789");
    if (firstSignificant == std::string_view::npos) {
        return negative ? -0.0 : 0.0;
    }
    const std::int64_t leadingMagnitude =
        firstSignificant < point ? static_cast<std::int64_t>(point - firstSignificant) - 1
                                 : -static_cast<std::int64_t>(firstSignificant - point);
    const bool overflow = leadingMagnitude + exponent > 0;
    const double magnitude = overflow ? std::numeric_limits<double>::infinity() : 0.0;
    return negative ? -magnitude : magnitude;
}

std::optional<std::string> FormatGeneral(double value) {
    if (auto text = NonFiniteText(value)) {
        return text;
    }
    if (value == 0.0) {
        return "0";
    }
    return GeneralText(ToDecimal(value));
}

std::optional<std::string> FormatFixed(double value, std::string_view pattern) {
    const std::optional<int> decimals = DecimalsOfPattern(pattern);
    if (!decimals) {
        return std::nullopt;
    }
    if (auto text = NonFiniteText(value)) {
        return text;
    }
    const int dp = *decimals;
    // The digits from the value's highest place (the units at least) down to the last
    // decimal shown, after a 0 that takes the carry of a rounding up.  Built in place: this
    // runs for every amount line of a long tape.
    std::array<char, 1 + kSignificantDigits + kFixedMostDecimals> digits{};
    std::size_t length = 0;
    digits[length++] = '0';
    bool negative = false;
    bool roundUp = false;
    if (value == 0.0) {
        digits[length++] = '0';
        for (int place = 0; place < dp; ++place) {
            digits[length++] = '0';
        }
    } else {
        const Decimal dec = ToDecimal(value);
        if (dec.exponent > kPlainExponentMax) {
            return GeneralText(dec);
        }
        negative = dec.negative;
        // dec.digits[i] stands at 10^(exponent - i); a place outside them is 0.
        const auto digitAt = [&dec](int place) {
            const int i = dec.exponent - place;
            return i >= 0 && i < kSignificantDigits ? dec.digits[static_cast<std::size_t>(i)] : '0';
        };
        for (int place = std::max(dec.exponent, 0); place >= -dp; --place) {
            digits[length++] = digitAt(place);
        }
        roundUp = digitAt(-dp - 1) >= '5';
    }
    if (roundUp) {
        for (std::size_t at = length; at-- > 0;) {
            if (digits[at] != '9') {
                ++digits[at];
                break;
            }
            digits[at] = '0';
        }
    }
    const std::size_t first = digits[0] == '0' ? 1 : 0;
    const auto shown = std::string_view(digits.data(), length).substr(first);
    const bool showsZero = shown.find_first_not_of('0') == std::string_view::npos;
    const auto intLength = shown.size() - static_cast<std::size_t>(dp);
    std::string text;
    text.reserve(shown.size() + 2);
    if (negative && !showsZero) {
        text += '-';
    }
    text += shown.substr(0, intLength);
    if (dp > 0) {
        text += '.';
        text += shown.substr(intLength);
    }
    return text;
}

}  // namespace tallivo::engine
