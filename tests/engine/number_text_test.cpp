/*
 * Checks number text in both directions. One table feeds texts to ParseEntry and compares the
 * double that comes back; two more feed doubles to FormatGeneral or FormatFixed and compare the
 * text. In all of them std::nullopt stands for a refusal, which differs from overflow: a text too
 * large for a double reads as infinity. Each row carries its own name, used both as the test's
 * name and as its printed form in failure messages.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>

#include "engine/number_text.h"

namespace tallivo::test {
namespace {

// Expected where a well-formed text is too large for a double; the parse succeeds, so such a row
// must not use nullopt.
constexpr double kInf = std::numeric_limits<double>::infinity();
// Serves only as an input to the formatters. NaN is unequal to itself, so it could not be an
// expected value under EXPECT_EQ.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct ParseCase {
    const char* name;
    std::string text;
    std::optional<double> expected;  // nullopt: the text is no number
};

// GoogleTest wants a std::string from the name generator, and names made of letters, digits or
// underscores that are unique within one instantiation. Keep to that when adding a row.
std::string CaseName(const char* name) {
    return name;
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ParseCase. Without it a failure would print the struct as raw bytes.
void PrintTo(const ParseCase& c, std::ostream* os) {
    *os << c.name;
}

class ParseEntryTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseEntryTest, ReadsNumbersAndRejectsTheRest) {
    const ParseCase& c = GetParam();
    const std::optional<double> got = engine::ParseEntry(c.text);
    // Must come first and must be an ASSERT: it leaves the test when only one side holds a value,
    // so the lines below never dereference an empty expected.
    ASSERT_EQ(got.has_value(), c.expected.has_value()) << '"' << c.text << '"';
    if (got) {
        EXPECT_EQ(*got, *c.expected) << '"' << c.text << '"';
        // -0.0 == 0.0 is true, so the comparison above cannot tell "-0" from "0". The sign bit
        // can.
        EXPECT_EQ(std::signbit(*got), std::signbit(*c.expected)) << '"' << c.text << '"';
    }
}

// The edges worth knowing: a point without digits is zero, so "." gives 0 and "-." gives -0, but a
// lone "-" or ".E5" is refused. Overflow by exponent ("1E+400") and by sheer length (400 nines)
// both give infinity, and underflow gives a zero that keeps its sign. A zero mantissa wins over a
// huge exponent: "0e999999" is 0, not infinity.
INSTANTIATE_TEST_SUITE_P(
    Table, ParseEntryTest,
    testing::Values(
        ParseCase{"Empty", "", std::nullopt}, ParseCase{"Zero", "0", 0.0},
        ParseCase{"DoubleZero", "00", 0.0}, ParseCase{"LeadingZeros", "007", 7.0},
        ParseCase{"ZerosAroundPoint", "000.50", 0.5}, ParseCase{"TrailingPoint", "12.", 12.0},
        ParseCase{"LeadingPoint", ".5", 0.5}, ParseCase{"Negative", "-3.25", -3.25},
        ParseCase{"FixedText", "12.00", 12.0}, ParseCase{"LonePoint", ".", 0.0},
        ParseCase{"MinusPoint", "-.", -0.0}, ParseCase{"LoneMinus", "-", std::nullopt},
        ParseCase{"TwoPoints", "..", std::nullopt}, ParseCase{"ThreeParts", "1.2.3", std::nullopt},
        ParseCase{"LeadingSpace", " 1", std::nullopt},
        ParseCase{"TrailingSpace", "1 ", std::nullopt}, ParseCase{"Letters", "abc", std::nullopt},
        ParseCase{"PlusSign", "+1", std::nullopt}, ParseCase{"DoubleMinus", "--1", std::nullopt},
        ParseCase{"Comma", "1,5", std::nullopt}, ParseCase{"Hex", "0x10", std::nullopt},
        ParseCase{"ExponentUpper", "1E+15", 1e15}, ParseCase{"ExponentLower", "2.5e-07", 2.5e-7},
        ParseCase{"ExponentNoSign", "1E5", 1e5}, ParseCase{"ExponentAlone", "E5", std::nullopt},
        ParseCase{"ExponentNoDigits", "1E", std::nullopt},
        ParseCase{"ExponentSignOnly", "1E+", std::nullopt},
        ParseCase{"PointExponent", ".E5", std::nullopt},
        ParseCase{"InfinityText", "Infinity", std::nullopt},
        ParseCase{"MinusInfinityText", "-Infinity", std::nullopt},
        ParseCase{"UndefinedText", "Undefined", std::nullopt},
        ParseCase{"InfLower", "inf", std::nullopt}, ParseCase{"NanLower", "nan", std::nullopt},
        ParseCase{"NegativeZero", "-0", -0.0}, ParseCase{"MinusPointZero", "-.0", -0.0},
        ParseCase{"Overflow", "1E+400", kInf}, ParseCase{"NegativeOverflow", "-1e400", -kInf},
        ParseCase{"OverflowDigits", std::string(400, '9'), kInf},
        ParseCase{"HugeExponent", "1e99999999999999999999", kInf},
        ParseCase{"Underflow", "1E-400", 0.0}, ParseCase{"NegativeUnderflow", "-1E-400", -0.0},
        ParseCase{"HugeNegativeExponent", "5e-99999999999999999999", 0.0},
        ParseCase{"UnderflowDigits", "0." + std::string(400, '0') + "1", 0.0},
        ParseCase{"ZeroHugeExponent", "0e999999", 0.0},
        ParseCase{"Subnormal", "4.94065645841247E-324", 4.9406564584124654e-324},
        ParseCase{"LargestFinite", "1.7976931348623157E+308", DBL_MAX}),
    [](const auto& tested) { return CaseName(tested.param.name); });

// Length alone is no ground for refusal. 100,000 leading zeros before a 7 still read as 7, while a
// stray "x" after 100,000 good digits makes the whole text no number, so the reading has to reach
// the end before it answers.
TEST(ParseEntry, HundredThousandDigits) {
    EXPECT_EQ(engine::ParseEntry(std::string(100000, '9')), kInf);
    EXPECT_EQ(engine::ParseEntry("1." + std::string(100000, '0')), 1.0);
    EXPECT_EQ(engine::ParseEntry(std::string(100000, '0') + "7"), 7.0);
    EXPECT_EQ(engine::ParseEntry(std::string(100000, '1') + "x"), std::nullopt);
}

struct FormatCase {
    const char* name;
    double value;
    const char* pattern;  // nullptr: the general form
    // nullopt: FormatFixed does not know the pattern.
    std::optional<std::string> expected;
};

void PrintTo(const FormatCase& c, std::ostream* os) {
    *os << c.name;
}

class FormatTest : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatTest, WritesTheExpectedText) {
    const FormatCase& c = GetParam();
    // A null pattern selects the general form; an empty one does not, it goes to FormatFixed and
    // is refused. This lets both tables below share one fixture and one test body.
    EXPECT_EQ(c.pattern == nullptr ? engine::FormatGeneral(c.value)
                                   : engine::FormatFixed(c.value, c.pattern),
              c.expected);
}

// The general form keeps fifteen significant digits, with ties going away from zero: 0x1p-22 is
// exactly 2.384185791015625E-07, so the final 5 lifts ...562 to ...563. The exponent form is
// chosen after rounding, which is why 999999999999999.9 becomes 1E+15. DBL_MAX is cut instead of
// rounded: ...232E+308 would lie beyond the largest double and read back as infinity, so
// ...231E+308 is written.
INSTANTIATE_TEST_SUITE_P(
    General, FormatTest,
    testing::Values(
        FormatCase{"Whole", 15, nullptr, "15"}, FormatCase{"Half", 2.5, nullptr, "2.5"},
        FormatCase{"Negative", -7, nullptr, "-7"}, FormatCase{"Eighth", 0.125, nullptr, "0.125"},
        FormatCase{"Hundred", 100, nullptr, "100"}, FormatCase{"Million", 1e6, nullptr, "1000000"},
        FormatCase{"BinaryNoise", 0.1 + 0.2, nullptr, "0.3"},
        FormatCase{"Third", 1.0 / 3, nullptr, "0.333333333333333"},
        FormatCase{"TwoThirds", 2.0 / 3, nullptr, "0.666666666666667"},
        FormatCase{"FifteenDigits", 123456789012345.0, nullptr, "123456789012345"},
        FormatCase{"RoundsUpToExponent", 999999999999999.9, nullptr, "1E+15"},
        FormatCase{"E15", 1e15, nullptr, "1E+15"}, FormatCase{"E20", 1.5e20, nullptr, "1.5E+20"},
        FormatCase{"E100", -1e100, nullptr, "-1E+100"},
        FormatCase{"SmallExponent", 2.5e-7, nullptr, "2.5E-07"},
        FormatCase{"SmallestPlain", 1e-5, nullptr, "0.00001"},
        FormatCase{"BelowPlain", 9.99e-6, nullptr, "9.99E-06"},
        FormatCase{"NegativeZero", -0.0, nullptr, "0"},
        FormatCase{"HalfAwayAtSixteenthDigit", 123456789012344.5, nullptr, "123456789012345"},
        FormatCase{"HalfAwayNegative", -123456789012344.5, nullptr, "-123456789012345"},
        FormatCase{"HalfAwayWholeSixteenDigits", 5599191559199005, nullptr, "5.59919155919901E+15"},
        FormatCase{"HalfAwayCarriesToExponent", 999999999999999.5, nullptr, "1E+15"},
        FormatCase{"HalfAwaySmall", 0x1p-22, nullptr, "2.38418579101563E-07"},
        FormatCase{"HalfAwayAfterEvenDigit", 123456789012.3125, nullptr, "123456789012.313"},
        FormatCase{"Largest", DBL_MAX, nullptr, "1.79769313486231E+308"},
        FormatCase{"LargestNegative", -DBL_MAX, nullptr, "-1.79769313486231E+308"},
        FormatCase{"FourthLargestCut", 0x1.ffffffffffffcp+1023, nullptr, "1.79769313486231E+308"},
        FormatCase{"FifthLargestRoundsDown", 0x1.ffffffffffffbp+1023, nullptr,
                   "1.79769313486231E+308"},
        FormatCase{"Subnormal", 4.9406564584124654e-324, nullptr, "4.94065645841247E-324"},
        FormatCase{"Infinity", kInf, nullptr, "Infinity"},
        FormatCase{"MinusInfinity", -kInf, nullptr, "-Infinity"},
        FormatCase{"NaN", kNaN, nullptr, "Undefined"}),
    [](const auto& tested) { return CaseName(tested.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Fixed, FormatTest,
    testing::Values(
        FormatCase{"TwoDecimals", 12, "0.00", "12.00"}, FormatCase{"Half", 0.5, "0.00", "0.50"},
        FormatCase{"NegativeThree", -3.14159, "0.000", "-3.142"},
        FormatCase{"OneDecimal", 2.26, "0.0", "2.3"}, FormatCase{"NoDecimals", 7.6, "0", "8"},
        FormatCase{"ZeroNoDecimals", 0, "0", "0"}, FormatCase{"ZeroThree", 0, "0.000", "0.000"},
        FormatCase{"NoGrouping", 1234567, "0.00", "1234567.00"},
        FormatCase{"DecimalHalf2675", 2.675, "0.00", "2.68"},
        FormatCase{"DecimalHalf1005", 1.005, "0.00", "1.01"},
        FormatCase{"HalfAwayUp", 0.125, "0.00", "0.13"},
        FormatCase{"HalfAwayDown", -0.125, "0.00", "-0.13"},
        FormatCase{"HalfToWhole", 2.5, "0", "3"}, FormatCase{"CarryAll", 9.995, "0.00", "10.00"},
        FormatCase{"CarryWhole", 99.95, "0.0", "100.0"},
        FormatCase{"TinyRoundsUp", 0.0005, "0.000", "0.001"},
        FormatCase{"NegativeShowsZero", -0.001, "0.00", "0.00"},
        FormatCase{"NegativeTinyZero", -0.0004, "0.000", "0.000"},
        FormatCase{"NegativeZero", -0.0, "0.0", "0.0"},
        FormatCase{"FifteenSignificant", 123456789012345.6, "0.00", "123456789012346.00"},
        FormatCase{"HalfAwayAtSixteenthDigit", 1234567890123.125, "0.00", "1234567890123.13"},
        FormatCase{"HalfAwayNegative", -1234567890123.125, "0.00", "-1234567890123.13"},
        FormatCase{"LargestCut", DBL_MAX, "0", "1.79769313486231E+308"},
        FormatCase{"ExponentBeyond", 1e15, "0.00", "1E+15"},
        FormatCase{"ExponentLarge", -2.5e300, "0", "-2.5E+300"},
        FormatCase{"SubnormalZero", 4.9406564584124654e-324, "0.000", "0.000"},
        FormatCase{"Infinity", kInf, "0.00", "Infinity"},
        FormatCase{"MinusInfinity", -kInf, "0", "-Infinity"},
        FormatCase{"NaN", kNaN, "0.0", "Undefined"},
        FormatCase{"UnknownPattern", 1, "0.0000", std::nullopt},
        FormatCase{"EmptyPattern", 1, "", std::nullopt}),
    [](const auto& tested) { return CaseName(tested.param.name); });

}  // namespace
}  // namespace tallivo::test
