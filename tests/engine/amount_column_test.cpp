// A column of amounts read from text: which lines count, which refuse the whole text, and
// the bound on how much is read.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <variant>
#include <vector>

#include "engine/amount_column.h"

namespace tallivo::test {
namespace {

// Runs whole texts through engine::ReadAmountColumn and checks which side of the returned variant
// comes back, the amounts or a refusal. A table of cases feeds one parameterised test, and two
// further tests stand on either side of kMaxColumnAmounts. The two locales swap the same
// characters, decimal mark first and grouping mark second, so "1.234,50" is 1234.5 under the comma
// locale.
constexpr engine::NumberMarks kPointLocale{U'.', U','};
constexpr engine::NumberMarks kCommaLocale{U',', U'.'};

struct ColumnCase {
    const char* name;
    std::string text;
    engine::NumberMarks marks;
    // An empty list sends the test into its refusal branch, so a text that should be read must
    // list at least one amount.
    std::vector<std::string> entries;  // the amounts read, signed; none when refused
    // The defaults from here down describe a text that holds no amount, so such cases leave the
    // last three fields out.
    engine::ColumnFault fault = engine::ColumnFault::kNoAmount;
    std::size_t line = 0;
    // Holds at most 24 characters of the line, followed by an ellipsis when it was cut.
    std::string excerpt = {};
};

void PrintTo(const ColumnCase& c, std::ostream* os) {
    *os << c.name;
}

const ColumnCase kCases[] = {
    {"OneAmountALine", "12.50\n7\n-3\n", kPointLocale, {"12.5", "7", "-3"}},
    {"NoLineEndAtTheEnd", "1\n2", kPointLocale, {"1", "2"}},
    {"CrLfAndCrAndLf", "1\r\n2\r3\n4", kPointLocale, {"1", "2", "3", "4"}},
    {"BlankLinesSkipped", "\n  \n1\n\t\n\r\n2\n\n", kPointLocale, {"1", "2"}},
    {"HeaderSkipped", "Amount\n1\n2", kPointLocale, {"1", "2"}},
    {"HeaderAfterBlankLines", "\n\n  Betrag \n1,5\n2", kCommaLocale, {"1.5", "2"}},
    {"ByteOrderMarkBeforeTheFirstAmount",
     "\xEF\xBB\xBF"
     "5\n6",
     kPointLocale,
     {"5", "6"}},
    {"StatementNegatives",
     "Debit\n(12.50)\n12.50-\n$1,234.56\n\u22127",
     kPointLocale,
     {"-12.5", "-12.5", "1234.56", "-7"}},
    {"EurosInACommaLocale", "1.234,50 €\n0,99 €", kCommaLocale, {"1234.5", "0.99"}},
    {"ZeroKeptAsAnAmount", "0\n(0.00)", kPointLocale, {"0", "0"}},
    {"SecondTextLineRefuses",
     "Amount\n1\nsubtotal\n2",
     kPointLocale,
     {},
     engine::ColumnFault::kNotAnAmount,
     3,
     "subtotal"},
    {"TextBeforeTheFirstAmountAfterAHeader",
     "Amount\nEUR\n1",
     kPointLocale,
     {},
     engine::ColumnFault::kNotAnAmount,
     2,
     "EUR"},
    {"LineNumbersCountBlankLines",
     "1\n\n\r\n\rx",
     kPointLocale,
     {},
     engine::ColumnFault::kNotAnAmount,
     5,
     "x"},
    {"OutOfRangeAfterTheHeader",
     "Sum\n1e999",
     kPointLocale,
     {},
     engine::ColumnFault::kNotAnAmount,
     2,
     "1e999"},
    {"LongLineExcerpt",
     "1\nthis line is far too long to be shown whole",
     kPointLocale,
     {},
     engine::ColumnFault::kNotAnAmount,
     2,
     "this line is far too lon…"},
    {"LongerThanAnyAmount",
     "1\n" + std::string(2000, '1'),
     kPointLocale,
     {},
     engine::ColumnFault::kNotAnAmount,
     2,
     std::string(24, '1') + "…"},
    {"EmptyText", "", kPointLocale, {}},
    {"OnlyBlankLines", "\n \r\n\t", kPointLocale, {}},
    {"OnlyAHeader", "Amount\n\n", kPointLocale, {}},
};

class AmountColumn : public testing::TestWithParam<ColumnCase> {};

TEST_P(AmountColumn, ReadsOrRefusesTheWholeText) {
    const ColumnCase& c = GetParam();
    const auto read = engine::ReadAmountColumn(c.text, c.marks);
    if (c.entries.empty()) {
        const auto* refusal = std::get_if<engine::ColumnRefusal>(&read);
        // Fatal, because the lines below dereference the pointer.
        ASSERT_NE(refusal, nullptr);
        EXPECT_EQ(refusal->fault, c.fault);
        EXPECT_EQ(refusal->line, c.line);
        EXPECT_EQ(refusal->amount.excerpt, c.excerpt);
        return;
    }
    const auto* amounts = std::get_if<std::vector<engine::PastedAmount>>(&read);
    // std::get<1> is evaluated only when the assertion fails, and then the variant holds the
    // refusal, so it does not throw.
    ASSERT_NE(amounts, nullptr) << "refused at line " << std::get<1>(read).line;
    std::vector<std::string> entries;
    for (const engine::PastedAmount& amount : *amounts) {
        entries.push_back(amount.entry);
        // Each amount is exactly what a paste of its line makes.
        const auto alone = engine::ReadPastedAmount(amount.entry, engine::NumberMarks{});
        // The entry is read back with default marks, whatever locale it came from: "1,5" in the
        // comma locale gives the entry "1.5", which must yield the same value.
        ASSERT_TRUE(std::holds_alternative<engine::PastedAmount>(alone));
        EXPECT_EQ(std::get<engine::PastedAmount>(alone).value, amount.value);
    }
    EXPECT_EQ(entries, c.entries);
}

INSTANTIATE_TEST_SUITE_P(Texts, AmountColumn, testing::ValuesIn(kCases),
                         [](const auto& tested) { return std::string(tested.param.name); });

// Exactly the limit must still be read; the line end after the last amount does not count as one
// more.
TEST(AmountColumn, ReadsTheMostItTakes) {
    std::string text;
    for (std::size_t i = 0; i < engine::kMaxColumnAmounts; ++i) {
        text += "2\n";
    }
    const auto read = engine::ReadAmountColumn(text, kPointLocale);
    ASSERT_TRUE(std::holds_alternative<std::vector<engine::PastedAmount>>(read));
    EXPECT_EQ(std::get<0>(read).size(), engine::kMaxColumnAmounts);
}

// Ten million lines are refused at the first amount too many, not after reading them all.
TEST(AmountColumn, RefusesOneAmountTooManyQuickly) {
    std::string text = "Amount\n";
    for (std::size_t i = 0; i < 10'000'000; ++i) {
        text += "1\n";
    }
    // The clock starts after the text is built, so only the reading is timed.
    const auto start = std::chrono::steady_clock::now();
    const auto read = engine::ReadAmountColumn(text, kPointLocale);
    const auto took = std::chrono::steady_clock::now() - start;
    const auto* refusal = std::get_if<engine::ColumnRefusal>(&read);
    ASSERT_NE(refusal, nullptr);
    EXPECT_EQ(refusal->fault, engine::ColumnFault::kTooMany);
    EXPECT_EQ(refusal->line, engine::kMaxColumnAmounts + 2);
    EXPECT_LT(took, std::chrono::seconds(5));
}

}  // namespace
}  // namespace tallivo::test
