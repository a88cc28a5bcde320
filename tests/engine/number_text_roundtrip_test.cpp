// Every text the calculator writes must read back as the value it shows: a result on the
// display is the next key's entry.  That holds over the whole double range, and no text of
// a finite value reads back as infinity.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "engine/number_text.h"

namespace tallivo::test {
namespace {

constexpr int kSamples = 1'000'000;
constexpr const char* kPatterns[] = {"0", "0.0", "0.00", "0.000"};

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

// Reads `text` back and formats the result again with the same conversion.
void ExpectTextReadsBack(double value, const std::optional<std::string>& text,
                         const char* pattern) {
    ASSERT_TRUE(text.has_value()) << value;
    const std::optional<double> back = engine::ParseEntry(*text);
    ASSERT_TRUE(back.has_value()) << '"' << *text << "\" from " << value;
    ASSERT_TRUE(std::isfinite(*back)) << '"' << *text << "\" from " << value;
    const std::optional<std::string> again =
        pattern == nullptr ? engine::FormatGeneral(*back) : engine::FormatFixed(*back, pattern);
    EXPECT_EQ(again, text) << "from " << value;
}

void ExpectRoundTrip(double value) {
    ExpectTextReadsBack(value, engine::FormatGeneral(value), nullptr);
    for (const char* pattern : kPatterns) {
        ExpectTextReadsBack(value, engine::FormatFixed(value, pattern), pattern);
    }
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
        ExpectRoundTrip(value);
        if (testing::Test::HasFailure()) {
            break;
        }
    }
    EXPECT_GT(checked, kSamples * 9 / 10);
}

// Runs of consecutive doubles where the range ends or changes: the largest finite values,
// where rounding up would leave the range; the smallest subnormals, with few bits; and both
// sides of the smallest normal value.
struct RangeEdge {
    const char* name;
    double start;
    double toward;  // the direction in which the run walks from `start`
};

void PrintTo(const RangeEdge& edge, std::ostream* os) {
    *os << edge.name;
}

class RangeEdgeRoundTrip : public testing::TestWithParam<RangeEdge> {};

TEST_P(RangeEdgeRoundTrip, ThousandNeighboursOfEachSignReadBack) {
    constexpr int kRun = 1000;
    const RangeEdge& edge = GetParam();
    for (const double sign : {1.0, -1.0}) {
        double value = sign * edge.start;
        for (int i = 0; i < kRun; ++i) {
            ExpectRoundTrip(value);
            if (testing::Test::HasFailure()) {
                return;
            }
            value = std::nextafter(value, sign * edge.toward);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Edges, RangeEdgeRoundTrip,
                         testing::Values(RangeEdge{"LargestDownward", DBL_MAX, 0.0},
                                         RangeEdge{"SmallestSubnormalUpward",
                                                   std::numeric_limits<double>::denorm_min(),
                                                   DBL_MAX},
                                         RangeEdge{"SmallestNormalDownward", DBL_MIN, 0.0},
                                         RangeEdge{"SmallestNormalUpward", DBL_MIN, DBL_MAX}),
                         [](const auto& tested) { return std::string(tested.param.name); });

// Values that lie exactly halfway between two 15-digit decimals: m * 2^k whose decimal
// m * 5^-k has 16 digits and ends in 5.  They round away from zero and read back; their
// neighbours toward zero round toward zero.
TEST(NumberTextRoundTrip, HalfwayValuesRoundAwayFromZeroAndReadBack) {
    constexpr int kHalfwaySamples = 100'000;
    constexpr double kSixteenDigitsMin = 1e15;
    constexpr double kSixteenDigitsEnd = 1e16;
    std::mt19937_64 rng(5599191559199005);
    std::uniform_int_distribution<int> binaryExponent(-22, 0);
    for (int i = 0; i < kHalfwaySamples; ++i) {
        const int k = binaryExponent(rng);
        const double fives = std::pow(5.0, -k);
        // m = step * j + step / 2: odd, and for k = 0 a multiple of 5 itself.  It must
        // keep m * 5^-k within [1e15, 1e16) and m below 2^53.
        const double step = k == 0 ? 10.0 : 2.0;
        const double mEnd = std::min(kSixteenDigitsEnd / fives, 0x1p53);
        const auto first =
            static_cast<std::int64_t>(std::ceil((kSixteenDigitsMin / fives - step / 2) / step));
        const auto last = static_cast<std::int64_t>(std::ceil((mEnd - step / 2) / step)) - 1;
        std::uniform_int_distribution<std::int64_t> pick(std::max<std::int64_t>(first, 0), last);
        const double m = static_cast<double>(pick(rng)) * step + step / 2;
        const double value = std::ldexp(i % 2 == 0 ? m : -m, k);

        const std::optional<std::string> text = engine::FormatGeneral(value);
        ASSERT_TRUE(text.has_value());
        const std::optional<double> back = engine::ParseEntry(*text);
        ASSERT_TRUE(back.has_value()) << *text;
        ASSERT_GT(std::fabs(*back), std::fabs(value)) << '"' << *text << "\" from " << value;
        // The double just inside is no tie: it goes to the nearer digits, toward zero.
        const double inside = std::nextafter(value, 0.0);
        const std::optional<double> insideBack =
            engine::ParseEntry(engine::FormatGeneral(inside).value_or(""));
        ASSERT_TRUE(insideBack.has_value());
        ASSERT_LT(std::fabs(*insideBack), std::fabs(value)) << "from " << inside;
        ExpectRoundTrip(value);
        if (testing::Test::HasFailure()) {
            break;
        }
    }
}

}  // namespace
}  // namespace tallivo::test
