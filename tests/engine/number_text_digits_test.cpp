// The 15 digits the texts are made of, and the doubles typed amounts are read as.  A value of
// few decimals, and an amount of few digits, are taken by shortcuts that must land where the
// exact conversions do: printf rounds the exact value, so its 15 digits read back as the same
// double as the text; strtod reads a decimal as the nearest double.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/number_text.h"

namespace tallivo::test {
namespace {

constexpr int kSamples = 300'000;

// The exact value's digits after the 15th are "5" and zeros: a tie, which the calculator
// rounds away from zero and printf to even.  Also true of a few values just off a tie.
bool LooksHalfway(double value) {
    char exact[64];
    std::snprintf(exact, sizeof exact, "%.40e", value);
    const std::string_view text(exact);
    const std::size_t point = text.find('.');
    const std::string_view after = text.substr(point + 15, text.find('e') - point - 15);
    return after.front() == '5' && after.find_first_not_of('0', 1) == std::string_view::npos;
}

// The fifteen digits that printf rounds to, read back.
double PrintfDigitsReadBack(double value) {
    char digits[40];
    std::snprintf(digits, sizeof digits, "%.14e", value);
    return std::strtod(digits, nullptr);
}

// Typed amounts, their sums and products, and raw bit patterns of every exponent.
double Sample(std::mt19937_64& rng, int i) {
    std::uniform_int_distribution<long long> cents(-10'000'000'000'000, 10'000'000'000'000);
    std::uniform_int_distribution<int> decimals(0, 6);
    const double scale = std::pow(10.0, decimals(rng));
    switch (i % 4) {
        case 0:
            return static_cast<double>(cents(rng)) / scale;
        case 1:
            return static_cast<double>(cents(rng)) / scale + static_cast<double>(cents(rng)) / 100;
        case 2:
            return static_cast<double>(cents(rng)) / scale * static_cast<double>(cents(rng)) / 1e12;
        default:
            return std::bit_cast<double>(rng());
    }
}

// Values a few steps either side of where the shortcut ends: 16 digits, and millionths.
std::vector<double> Edges() {
    std::vector<double> edges;
    for (double start = 1e15; start > 1e-8; start /= 10) {
        for (const double from : {start, start / 2, 0.1 + 0.2}) {
            double up = from;
            double down = from;
            for (int step = 0; step < 8; ++step) {
                edges.insert(edges.end(), {up, -up, down, -down});
                up = std::nextafter(up, HUGE_VAL);
                down = std::nextafter(down, 0.0);
            }
        }
    }
    return edges;
}

void ExpectPrintfDigits(double value) {
    const std::optional<std::string> text = engine::FormatGeneral(value);
    ASSERT_TRUE(text.has_value()) << value;
    const std::optional<double> back = engine::ParseEntry(*text);
    ASSERT_TRUE(back.has_value()) << *text;
    ASSERT_EQ(std::bit_cast<std::uint64_t>(*back),
              std::bit_cast<std::uint64_t>(PrintfDigitsReadBack(value)))
        << std::hexfloat << value << " gave " << *text;
}

TEST(NumberTextDigits, AreTheExactValueRoundedToFifteen) {
    for (const double value : Edges()) {
        if (!LooksHalfway(value)) {
            ExpectPrintfDigits(value);
        }
    }
    std::mt19937_64 rng(20261218);
    for (int i = 0; i < kSamples && !testing::Test::HasFatalFailure(); ++i) {
        const double value = Sample(rng, i);
        // Not the values at the top of the range that are cut rather than rounded up.
        if (!std::isfinite(value) || value == 0.0 || std::fabs(value) > 1.797693134862314e308 ||
            LooksHalfway(value)) {
            continue;
        }
        ExpectPrintfDigits(value);
    }
}

// Typed amounts: leading zeros, a point anywhere or none, a sign, up to 18 digits, now and
// then an exponent.
std::string TypedAmount(std::mt19937_64& rng) {
    std::uniform_int_distribution<int> digitCount(1, 18);
    std::uniform_int_distribution<int> digit(0, 9);
    const int count = digitCount(rng);
    std::string text = rng() % 2 == 0 ? "-" : "";
    const int point = static_cast<int>(rng() % static_cast<unsigned>(count + 2)) - 1;
    for (int i = 0; i < count; ++i) {
        if (i == point) {
            text += '.';
        }
        text += static_cast<char>('0' + digit(rng));
    }
    if (point == count) {
        text += '.';
    }
    if (rng() % 8 == 0) {
        text += "E-" + std::to_string(rng() % 30);
    }
    return text;
}

TEST(NumberTextDigits, TypedAmountsReadAsTheNearestDouble) {
    std::mt19937_64 rng(20261219);
    for (int i = 0; i < kSamples; ++i) {
        const std::string text = TypedAmount(rng);
        const std::optional<double> read = engine::ParseEntry(text);
        ASSERT_TRUE(read.has_value()) << text;
        ASSERT_EQ(std::bit_cast<std::uint64_t>(*read),
                  std::bit_cast<std::uint64_t>(std::strtod(text.c_str(), nullptr)))
            << text;
    }
}

}  // namespace
}  // namespace tallivo::test
