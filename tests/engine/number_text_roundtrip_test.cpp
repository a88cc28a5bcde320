// Every text the calculator writes must read back as the value it shows: a result on the
// display is the next key's entry.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>

#include "engine/number_text.h"

namespace tallivo {
namespace {

constexpr int kSamples = 1'000'000;

// Half the samples are raw bit patterns (every exponent, subnormals included); the other
// half have the magnitudes people type, where the Fixed patterns keep their digits.
double Sample(std::mt19937_64& rng, int i) {
    if (i % 2 == 0) {
        return std::bit_cast<double>(rng());
    }
    std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
    std::uniform_int_distribution<int> exponent(-8, 16);
    return mantissa(rng) * std::pow(10.0, exponent(rng));
}

void ExpectRoundTrip(double value, const std::optional<std::string>& text,
                     std::optional<std::string> (*format)(double, const char*),
                     const char* pattern) {
    ASSERT_TRUE(text.has_value()) << value;
    const std::optional<double> back = ParseEntry(*text);
    ASSERT_TRUE(back.has_value()) << '"' << *text << "\" from " << value;
    EXPECT_EQ(format(*back, pattern), text) << "from " << value;
}

std::optional<std::string> General(double value, const char* /*pattern*/) {
    return FormatGeneral(value);
}

std::optional<std::string> Fixed(double value, const char* pattern) {
    return FormatFixed(value, pattern);
}

TEST(NumberTextRoundTrip, EveryFormattedTextReadsBackToTheSameText) {
    std::mt19937_64 rng(20261215);
    int checked = 0;
    for (int i = 0; i < kSamples; ++i) {
        const double value = Sample(rng, i);
        if (!std::isfinite(value)) {
            continue;
        }
        ++checked;
        ExpectRoundTrip(value, FormatGeneral(value), General, nullptr);
        for (const char* pattern : {"0", "0.0", "0.00", "0.000"}) {
            ExpectRoundTrip(value, FormatFixed(value, pattern), Fixed, pattern);
        }
        if (testing::Test::HasFailure()) {
            break;
        }
    }
    EXPECT_GT(checked, kSamples * 9 / 10);
}

}  // namespace
}  // namespace tallivo
