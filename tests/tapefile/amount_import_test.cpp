// Amounts brought in from a text or CSV file: which column is taken, what Tallivo's own CSV
// gives back, and every refusal with the line it names.
#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "engine/amount_column.h"
#include "tapefile/amount_import.h"
#include "tapefile/tape_text.h"

namespace tallivo::tapefile::test {
namespace {

using engine::tape_line::LineKind;

// Runs ImportAmounts on text and CSV input and checks that it returns either a list of signed
// items or one refusal with its fault, line and excerpt. Table cases feed a single parameterized
// test, which tells the two outcomes apart by whether the expected items are empty. One input
// comes from TapeCsv, so the writer and the importer are checked against each other. A separate
// test holds the limit on amounts and the time taken to reach it.
constexpr engine::NumberMarks kPointLocale{U'.', U','};
constexpr engine::NumberMarks kCommaLocale{U',', U'.'};

struct ImportCase {
    const char* name;
    std::string text;
    ImportKind kind;
    engine::NumberMarks marks;
    std::vector<std::string> items;  // "entry" or "entry|note"; none when refused
    ImportFault fault = ImportFault::kNoAmount;
    std::size_t line = 0;
    std::string excerpt = {};
};

void PrintTo(const ImportCase& c, std::ostream* os) {
    *os << c.name;
}

// Passes the same kind to the text and to the field, so the two cannot disagree.
SheetLine Line(LineKind kind, std::string_view amount = {}, std::string note = {}) {
    return {engine::tape_line::Text(kind, amount), std::move(note), false, kind};
}

// A tape of items, totals, a product and notes, as Tallivo saves it.
std::string OwnCsv() {
    // Only the add and subtract lines come back as items. Subtracting 3.00 gives -3, subtracting
    // -5.00 gives 5, and the line break in "refund\nback" returns as a space. The separator's
    // note, the totals, the product and the old line are passed over.
    return TapeCsv({
        Line(LineKind::kAdd, "12.50", "lunch, with \"Bob\""),
        Line(LineKind::kSubtract, "3.00"),
        Line(LineKind::kSubtract, "-5.00", "refund\nback"),
        Line(LineKind::kSeparator, {}, "checked"),
        Line(LineKind::kSubTotal, "14.50"),
        Line(LineKind::kEmpty),
        Line(LineKind::kFactor, "2.00"),
        Line(LineKind::kResult, "29.00"),
        Line(LineKind::kAdd, "1E+20"),
        Line(LineKind::kGrandTotal, "1E+20"),
        {"an old line", {}, false, LineKind::kOther},
    });
}

const ImportCase kCases[] = {
    {"TextColumn", "Total\n1\n\n(2)\n", ImportKind::kText, kPointLocale, {"1", "-2"}},
    {"TextWithAByteOrderMark",
     "\xEF\xBB\xBF"
     "4\n5",
     ImportKind::kText,
     kPointLocale,
     {"4", "5"}},
    {"TextLineThatIsNone",
     "1\n2\nthree",
     ImportKind::kText,
     kPointLocale,
     {},
     ImportFault::kNotAnAmount,
     3,
     "three"},
    {"TextWithoutAmounts", "Amount\n", ImportKind::kText, kPointLocale, {}},
    {"SpreadsheetColumnWithAHeader",
     "Amount\r\n12.50\r\n\"1,234.50\"\r\n-3\r\n",
     ImportKind::kCsv,
     kPointLocale,
     {"12.5", "1234.5", "-3"}},
    {"ColumnWithoutAHeader", "7\n8\n", ImportKind::kCsv, kPointLocale, {"7", "8"}},
    {"BankStatement",
     "Date,Description,Amount\r\n2024-01-05,Coffee,(12.50)\r\n2024-01-06,Refund,12.50-\r\n"
     "2024-01-07,Salary,\"$1,000.00\"\r\n",
     ImportKind::kCsv,
     kPointLocale,
     {"-12.5", "-12.5", "1000"}},
    {"DatesFirstThenAmounts",
     "05.01.2024,\"12,50\"\n06.01.2024,7\n",
     ImportKind::kCsv,
     kCommaLocale,
     {"12.5", "7"}},
    {"SemicolonsInsideQuotes",
     "Note,Amount\n\"rent; March\",1200\n\"food; water\",\"45,50\"\n",
     ImportKind::kCsv,
     kCommaLocale,
     {"1200", "45.5"}},
    {"FirstOfTwoAmountColumns",
     "Net,Gross\n10,11.9\n20,23.8\n",
     ImportKind::kCsv,
     kPointLocale,
     {"10", "20"}},
    {"BlankRecordsSkipped",
     "Amount,Note\n1,a\n,\n\n2,b\n",
     ImportKind::kCsv,
     kPointLocale,
     {"1", "2"}},
    {"ByteOrderMarkBeforeTheHeader",
     "\xEF\xBB\xBF"
     "Amount\n3\n",
     ImportKind::kCsv,
     kPointLocale,
     {"3"}},
    {"TallivosOwnCsv",
     OwnCsv(),
     ImportKind::kCsv,
     kCommaLocale,
     {"12.5|lunch, with \"Bob\"", "-3", "5|refund back", "1E+20"}},
    {"OwnCsvWithAByteOrderMark",
     "\xEF\xBB\xBF"
     "Operation,Amount,Note\r\n-,2.00,\r\n",
     ImportKind::kCsv,
     kPointLocale,
     {"-2"}},
    {"OwnCsvItemThatIsNone",
     "Operation,Amount,Note\r\n+,1.00,\r\n+,x,\r\n",
     ImportKind::kCsv,
     kPointLocale,
     {},
     ImportFault::kNotAnAmount,
     3,
     "x"},
    {"OwnCsvItemWithoutAmount",
     "Operation,Amount,Note\r\n-\r\n",
     ImportKind::kCsv,
     kPointLocale,
     {},
     ImportFault::kNotAnAmount,
     2,
     ""},
    {"OwnCsvWithoutItems",
     "Operation,Amount,Note\r\nGT,1.00,\r\n",
     ImportKind::kCsv,
     kPointLocale,
     {}},
    {"ColumnWithARecordThatIsNone",
     "Amount\n1\nx\n3\n",
     ImportKind::kCsv,
     kPointLocale,
     {},
     ImportFault::kNotAnAmount,
     3,
     "x"},
    {"RefusalNamesTheColumnReadFurthest",
     "Date,Amount\n2024-01-05,1\n2024-01-06,2\n2024-01-07,n/a\n",
     ImportKind::kCsv,
     kPointLocale,
     {},
     ImportFault::kNotAnAmount,
     4,
     "n/a"},
    {"ShortRecordInTheColumn", "A,B\n1,2\n3\n", ImportKind::kCsv, kPointLocale, {"1", "3"}},
    {"OnlyAHeader", "Amount,Note\r\n", ImportKind::kCsv, kPointLocale, {}},
    {"BrokenQuoting",
     "Amount\n\"12.50\n7\n",
     ImportKind::kCsv,
     kPointLocale,
     {},
     ImportFault::kBrokenCsv,
     2},
    {"StrayQuote",
     "Amount\n12.50\n7\"\n",
     ImportKind::kCsv,
     kPointLocale,
     {},
     ImportFault::kBrokenCsv,
     3},
};

class ImportAmountsFrom : public testing::TestWithParam<ImportCase> {};

TEST_P(ImportAmountsFrom, ItemsOrARefusalNamingTheLine) {
    const ImportCase& c = GetParam();
    const auto imported = ImportAmounts(c.text, c.kind, c.marks);
    // No expected items stands for an expected refusal, so a case cannot ask for a successful
    // import of nothing.
    if (c.items.empty()) {
        const auto* refusal = std::get_if<ImportRefusal>(&imported);
        ASSERT_NE(refusal, nullptr);
        EXPECT_EQ(refusal->fault, c.fault);
        EXPECT_EQ(refusal->line, c.line);
        EXPECT_EQ(refusal->amount.excerpt, c.excerpt);
        return;
    }
    const auto* items = std::get_if<std::vector<ImportedItem>>(&imported);
    // The message is evaluated only when the assertion fails; on success std::get would throw, as
    // the variant then holds the items.
    ASSERT_NE(items, nullptr) << "refused at line " << std::get<ImportRefusal>(imported).line;
    std::vector<std::string> seen;
    for (const ImportedItem& item : *items) {
        // Joins entry and note in the form the table uses, so one comparison covers both; without
        // a note there is no bar.
        seen.push_back(item.note.empty() ? item.amount.entry : item.amount.entry + '|' + item.note);
        // The sign in the entry text, the sign of the value and the key must agree: "-3" is below
        // zero and goes in with subtract, "5" with add.
        const bool negative = item.amount.entry.starts_with('-');
        EXPECT_EQ(item.amount.value < 0, negative) << item.amount.entry;
        EXPECT_EQ(item.Key(), negative ? engine::key::kSubtract : engine::key::kAdd);
    }
    EXPECT_EQ(seen, c.items);
}

INSTANTIATE_TEST_SUITE_P(Files, ImportAmountsFrom, testing::ValuesIn(kCases),
                         [](const auto& tested) { return std::string(tested.param.name); });

// The text is built before the clock starts, so only the import is timed. The row count has to
// stay above kMaxColumnAmounts for a refusal to be due.
TEST(ImportAmounts, TenMillionRowsAreRefusedQuickly) {
    std::string text = "Amount\n";
    for (std::size_t i = 0; i < 10'000'000; ++i) {
        text += "1\n";
    }
    for (const ImportKind kind : {ImportKind::kText, ImportKind::kCsv}) {
        const auto start = std::chrono::steady_clock::now();
        const auto imported = ImportAmounts(text, kind, kPointLocale);
        const auto took = std::chrono::steady_clock::now() - start;
        const auto* refusal = std::get_if<ImportRefusal>(&imported);
        ASSERT_NE(refusal, nullptr);
        EXPECT_EQ(refusal->fault, ImportFault::kTooManyAmounts);
        EXPECT_EQ(refusal->line, engine::kMaxColumnAmounts + 2);
        EXPECT_LT(took, std::chrono::seconds(5));
    }
}

}  // namespace
}  // namespace tallivo::tapefile::test
