// Items appended at once, as a column of amounts is pasted: the record must show what typing
// each amount with keys and then + or - shows, take it all back with one undo, give it again
// with one redo, and do it again from the operation it was heard as.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "record_state.h"
#include "tape/sheet_of_tape.h"
#include "tapefile/amount_import.h"
#include "tapefile/tape_text.h"

namespace tallivo::tape::test {
namespace {

struct AppendCase {
    const char* name;
    const char* before;                // a script typed first
    std::vector<std::string> amounts;  // negative for a - item
};

void PrintTo(const AppendCase& c, std::ostream* os) {
    *os << c.name;
}

std::vector<engine::PastedAmount> Amounts(const std::vector<std::string>& texts) {
    std::vector<engine::PastedAmount> amounts;
    for (const std::string& text : texts) {
        amounts.push_back(
            std::get<engine::PastedAmount>(engine::ReadPastedAmount(text, engine::NumberMarks{})));
    }
    return amounts;
}

// The oracle: a fresh record where each amount is typed digit by digit, then + or -.  A
// set entry replaces what the entry shows (a half-typed amount, a total), so the typist
// clears it first.
Shown Typed(const AppendCase& c) {
    TapeRecord record;
    RunScript(record, c.before);
    for (const std::string& amount : c.amounts) {
        const bool negative = amount.starts_with('-');
        std::string keys = "e ";
        for (const char k : amount.substr(negative ? 1 : 0)) {
            keys += k;
            keys += ' ';
        }
        RunScript(record, keys + (negative ? "-" : "+"));
    }
    return ShownBy(record);
}

// Hears the operations a record does.
class Heard final : public OperationListener {
  public:
    void OperationDone(const Operation& operation) override { operations.push_back(operation); }
    void RecordReset() override {}
    std::vector<Operation> operations;
};

const AppendCase kCases[] = {
    {"OntoAnEmptyTape", "", {"12.5", "-3", "0.25"}},
    {"AfterItems", "@2 1 0 + 5 +", {"7", "-7.5", "100"}},
    {"AfterASubTotal", "@2 1 0 + 2 - s", {"4", "1"}},
    {"AfterAGrandTotal", "@2 1 0 + g", {"-1", "-2"}},
    {"AfterClearAll", "@2 9 + c", {"3.75"}},
    {"RoundedToNoDecimals", "@0 1 +", {"0.25", "0.5", "-2.5"}},
    {"FloatingDecimals", "@4", {"0.1", "0.2", "-0.3"}},
    {"WithAProductPending", "@2 2 *", {"12.5", "3"}},
    {"WithMemory", "@2 5 > 2 +", {"1", "-4"}},
    {"ZeroIsAnAddedItem", "@2", {"0", "5"}},
    {"OverAHalfTypedEntry", "@2 1 + 7", {"2", "3"}},
    {"ManyItems", "@2", std::vector<std::string>(300, "-0.01")},
};

class AppendItems : public testing::TestWithParam<AppendCase> {};

TEST_P(AppendItems, ShowWhatTypingThemShowsAndAreOneStep) {
    const AppendCase& c = GetParam();
    for (std::size_t interval : {1, 7, 1024}) {
        TapeRecord record({}, interval);
        Heard heard;
        record.SetOperationListener(&heard);
        RunScript(record, c.before);
        const Shown before = ShownBy(record);
        const std::size_t depth = record.UndoDepth();
        heard.operations.clear();

        ASSERT_EQ(record.AppendItems(Amounts(c.amounts)), std::nullopt);
        const Shown after = ShownBy(record);
        EXPECT_EQ(Difference(after, Typed(c), false), "") << "checkpoint every " << interval;
        EXPECT_EQ(Difference(after, FreshRun(record), false), "")
            << "checkpoint every " << interval;
        // Appended items are new work, not corrections: no line is marked.
        EXPECT_EQ(after.marks, std::vector<std::string>(after.marks.size()));
        EXPECT_EQ(record.UndoDepth(), depth + 1);
        ASSERT_EQ(heard.operations.size(), 1U);
        EXPECT_EQ(heard.operations[0].kind, OperationKind::kAppendItems);

        ASSERT_TRUE(record.Undo());
        EXPECT_EQ(Difference(ShownBy(record), before), "") << "checkpoint every " << interval;
        ASSERT_TRUE(record.Redo());
        EXPECT_EQ(Difference(ShownBy(record), after), "") << "checkpoint every " << interval;

        TapeRecord again({}, interval);
        RunScript(again, c.before);
        ASSERT_TRUE(again.Apply(heard.operations[0]));
        EXPECT_EQ(Difference(ShownBy(again), after), "") << "checkpoint every " << interval;
        ASSERT_EQ(again.Inputs().Size(), record.Inputs().Size());
        for (std::size_t i = 0; i < record.Inputs().Size(); ++i) {
            EXPECT_EQ(again.Inputs()[i].id, record.Inputs()[i].id) << "input " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Columns, AppendItems, testing::ValuesIn(kCases),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST(AppendItems, AreHeardAsOneSignedAmountALine) {
    TapeRecord record;
    Heard heard;
    record.SetOperationListener(&heard);
    ASSERT_EQ(record.AppendItems(Amounts({"1,234.50", "(12.50)", "0.10", "1e20"})), std::nullopt);
    ASSERT_EQ(heard.operations.size(), 1U);
    EXPECT_EQ(heard.operations[0].text, "1234.5\n-12.5\n0.1\n1E+20");
}

// A refused append leaves the record as it was, even the ids its next inputs get.
TEST(AppendItems, RefusedRecordNothing) {
    struct Row {
        const char* name;
        std::vector<engine::PastedAmount> amounts;
        AppendFault fault;
        std::size_t item;
    };
    const Row rows[] = {
        {"no items", {}, AppendFault::kNoItems, 0},
        {"an entry that is no amount", {{1, "1"}, {2, "two"}}, AppendFault::kAmount, 1},
        {"a sign after the sign", {{5, "5"}, {6, "6"}, {-7, "--7"}}, AppendFault::kAmount, 2},
        {"an entry out of range", {{1e300, "1e999"}}, AppendFault::kAmount, 0},
    };
    for (const Row& row : rows) {
        TapeRecord record;
        TapeRecord untouched;
        Heard heard;
        RunScript(record, "@2 1 + 2 +");
        RunScript(untouched, "@2 1 + 2 +");
        record.SetOperationListener(&heard);
        const std::optional<AppendRefusal> refusal = record.AppendItems(row.amounts);
        ASSERT_TRUE(refusal.has_value()) << row.name;
        EXPECT_EQ(refusal->fault, row.fault) << row.name;
        EXPECT_EQ(refusal->item, row.item) << row.name;
        EXPECT_TRUE(heard.operations.empty()) << row.name;
        EXPECT_EQ(record.UndoDepth(), untouched.UndoDepth()) << row.name;
        RunScript(record, "3 +");
        RunScript(untouched, "3 +");
        EXPECT_EQ(Difference(ShownBy(record), ShownBy(untouched)), "") << row.name;
        EXPECT_EQ(record.Inputs().Back().id, untouched.Inputs().Back().id) << row.name;
    }
}

// A tape saved as CSV and brought in again gives a fresh tape its items with their notes,
// and so the same total; its products and totals are no items and stay out.
TEST(AppendItems, FromTallivosOwnCsvGiveTheSameTotals) {
    TapeRecord saved;
    RunScript(saved, "@2 1 2 . 5 + 3 - p:-4 - s e 2 * 3 = e 7 + g");
    ASSERT_FALSE(saved.SetNote(0, "lunch, \"Bob\""));
    const std::string csv = tapefile::TapeCsv(SheetOf(saved.Tape()));
    const auto imported =
        tapefile::ImportAmounts(csv, tapefile::ImportKind::kCsv, engine::NumberMarks{});
    ASSERT_TRUE(std::holds_alternative<std::vector<tapefile::ImportedItem>>(imported));
    const auto& items = std::get<std::vector<tapefile::ImportedItem>>(imported);
    std::vector<engine::PastedAmount> amounts;
    std::vector<std::string> notes;
    for (const tapefile::ImportedItem& item : items) {
        amounts.push_back(item.amount);
        notes.push_back(item.note);
    }
    EXPECT_EQ(notes, (std::vector<std::string>{"lunch, \"Bob\"", "", "", ""}));
    TapeRecord brought;
    RunScript(brought, "@2");
    ASSERT_EQ(brought.AppendItems(amounts), std::nullopt);
    RunScript(brought, "g");
    EXPECT_EQ(Difference(ShownBy(brought), ScriptRun("@2 1 2 . 5 + 3 - 4 + 7 + g"), false), "");
}

// A sign on nothing still makes a - item, and is heard so that Apply makes the same.
TEST(AppendItems, OfMinusZeroAreDoneAgainAsTheyWereDone) {
    TapeRecord record;
    Heard heard;
    record.SetOperationListener(&heard);
    const engine::PastedAmount amounts[] = {{0.0, "-0"}, {0.0, "+0"}};
    ASSERT_EQ(record.AppendItems(amounts), std::nullopt);
    ASSERT_EQ(heard.operations.size(), 1U);
    EXPECT_EQ(heard.operations[0].text, "-0\n0");
    EXPECT_EQ(Difference(ShownBy(record), ScriptRun("0 - 0 +"), false), "");
    TapeRecord again;
    ASSERT_TRUE(again.Apply(heard.operations[0]));
    EXPECT_EQ(Difference(ShownBy(again), ShownBy(record)), "");
}

TEST(AppendItems, HeardTextThatIsNoItemsIsRefused) {
    for (const char* text : {"", "1\n", "\n1", "1\nx", "1\n\n2", "--1"}) {
        TapeRecord record;
        EXPECT_FALSE(
            record.Apply(Operation{OperationKind::kAppendItems, engine::kNoTapeLine, 0, text}))
            << '"' << text << '"';
        EXPECT_FALSE(record.CanUndo()) << '"' << text << '"';
    }
}

}  // namespace
}  // namespace tallivo::tape::test
