// Comma-separated values read record by record: quoting, line ends, the line each record
// starts on, broken quoting refused with its line, and the bounds.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "tapefile/csv_reader.h"

namespace tallivo::tapefile::test {
namespace {

// Pulls records out of CsvReader one by one until it reports the end or a refusal, then compares
// fields, starting lines and the way reading stopped. Table cases cover quoting, line ends, broken
// quotes and the byte bound, and a last test covers the bound on the number of records. Records
// read before a refusal still count and are checked too.
struct Row {
    std::size_t line;
    std::vector<std::string> fields;
};

// Fault and line are compared only when refused is true.
struct CsvCase {
    const char* name;
    std::string text;
    std::vector<Row> rows;  // the records read before the end or the refusal
    bool refused = false;
    CsvFault fault = CsvFault::kUnclosedQuote;
    std::size_t line = 0;
};

void PrintTo(const CsvCase& c, std::ostream* os) {
    *os << c.name;
}

const CsvCase kCases[] = {
    {"CrLfRecords", "a,b\r\nc,d\r\n", {{1, {"a", "b"}}, {2, {"c", "d"}}}},
    {"LfAndNoEndAtTheEnd", "a,b\nc,d", {{1, {"a", "b"}}, {2, {"c", "d"}}}},
    {"CrAlone", "a\rb", {{1, {"a"}}, {2, {"b"}}}},
    {"EmptyText", "", {}},
    {"EmptyLineIsOneEmptyField", "a\n\nb\n", {{1, {"a"}}, {2, {""}}, {3, {"b"}}}},
    {"EmptyFieldsEverywhere", ",a,,\n", {{1, {"", "a", "", ""}}}},
    {"QuotedComma", "\"1,234.50\",x", {{1, {"1,234.50", "x"}}}},
    {"DoubledQuotes", "\"say \"\"hi\"\"\",\"\"\"\"", {{1, {"say \"hi\"", "\""}}}},
    {"EmptyQuoted", "\"\",\"\"\r\n", {{1, {"", ""}}}},
    {"SemicolonsInsideQuotes", "\"rent; March\",\"a;b\"", {{1, {"rent; March", "a;b"}}}},
    {"QuotedFieldSpanningLines",
     "\"x\r\ny\",1\r\nz,2\n\"p\nq\rr\",3\n4",
     {{1, {"x\r\ny", "1"}}, {3, {"z", "2"}}, {4, {"p\nq\rr", "3"}}, {7, {"4"}}}},
    {"SpacesKept", " a , b ", {{1, {" a ", " b "}}}},
    {"UnclosedQuote", "a\nb,\"c\nd\n", {{1, {"a"}}}, true, CsvFault::kUnclosedQuote, 2},
    {"StrayQuote", "a\nb\"c\"", {{1, {"a"}}}, true, CsvFault::kStrayQuote, 2},
    {"TextAfterClosingQuote", "\"a\nb\"c,d", {}, true, CsvFault::kTextAfterQuote, 2},
    {"SpaceAfterClosingQuote", "\"a\" ,b", {}, true, CsvFault::kTextAfterQuote, 1},
    {"QuotedFieldTooLong",
     "1\n\"" + std::string(kMaxCsvRecordBytes + 1, 'x') + "\"",
     {{1, {"1"}}},
     true,
     CsvFault::kRecordTooLong,
     2},
    {"RecordTooLong",
     "1\n" + std::string(kMaxCsvRecordBytes / 2, 'x') + "," +
         std::string(kMaxCsvRecordBytes / 2, 'x'),
     {{1, {"1"}}},
     true,
     CsvFault::kRecordTooLong,
     2},
};

class CsvRead : public testing::TestWithParam<CsvCase> {};

TEST_P(CsvRead, RecordsThenTheEndOrARefusal) {
    const CsvCase& c = GetParam();
    CsvReader reader(c.text);
    std::vector<Row> rows;
    std::variant<CsvRecord, CsvEnd, CsvRefusal> next = reader.Next();
    for (; std::holds_alternative<CsvRecord>(next); next = reader.Next()) {
        CsvRecord& record = std::get<CsvRecord>(next);
        // Moving the fields out is harmless, because the loop step replaces the record before
        // anything reads it again.
        rows.push_back(Row{record.line, std::move(record.fields)});
    }
    // Must stop the test on a mismatch, since the loop below indexes both lists.
    ASSERT_EQ(rows.size(), c.rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].line, c.rows[i].line) << "record " << i;
        EXPECT_EQ(rows[i].fields, c.rows[i].fields) << "record " << i;
    }
    ASSERT_EQ(std::holds_alternative<CsvRefusal>(next), c.refused);
    if (c.refused) {
        EXPECT_EQ(std::get<CsvRefusal>(next).fault, c.fault);
        EXPECT_EQ(std::get<CsvRefusal>(next).line, c.line);
    }
    // It stays at the end, or refused.
    EXPECT_EQ(reader.Next().index(), next.index());
}

INSTANTIATE_TEST_SUITE_P(Texts, CsvRead, testing::ValuesIn(kCases),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST(CsvRead, RefusesARecordTooMany) {
    std::string text;
    // The "<=" writes one record more than the bound. With one record to a line, the surplus one
    // stands on line kMaxCsvRecords + 1.
    for (std::size_t i = 0; i <= kMaxCsvRecords; ++i) {
        text += "1\n";
    }
    CsvReader reader(text);
    std::size_t records = 0;
    std::variant<CsvRecord, CsvEnd, CsvRefusal> next = reader.Next();
    for (; std::holds_alternative<CsvRecord>(next); next = reader.Next()) {
        ++records;
    }
    EXPECT_EQ(records, kMaxCsvRecords);
    ASSERT_TRUE(std::holds_alternative<CsvRefusal>(next));
    EXPECT_EQ(std::get<CsvRefusal>(next).fault, CsvFault::kTooManyRecords);
    EXPECT_EQ(std::get<CsvRefusal>(next).line, kMaxCsvRecords + 1);
}

}  // namespace
}  // namespace tallivo::tapefile::test
