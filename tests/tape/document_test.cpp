// A tape saved as a document and opened again shows what it showed, and stays correctable:
// a correction after opening gives what typing the corrected work gives.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "record_operations.h"
#include "tape/tape_document.h"

namespace tallivo::tape::test {
namespace {

// The state a record shows after `script`, as a base to start another run from.
BaseState BaseAfter(std::string_view script) {
    TapeRecord record;
    RunScript(record, script);
    const Shown shown = ShownBy(record);
    // Only the tape, panel and registers are carried over. The inputs, marks and undo steps of the
    // script stay behind with this record, so a run started from the base cannot undo into it.
    return BaseState{shown.tape, shown.panel, shown.registers};
}

// The first line showing `text`; the rows name lines by text so they need no counting.
engine::TapeIndex LineShowing(const TapeRecord& record, std::string_view text) {
    // The first match wins, so a row whose tape shows the same text twice can only name the upper
    // of the two lines.
    for (engine::TapeIndex i = 0; i < record.Tape().Size(); ++i) {
        if (record.Tape().Text(i) == text) {
            return i;
        }
    }
    // Lists the whole tape, each line in quotes, so that a wrong count of spaces in a row can be
    // seen in the failure.
    std::string tape;
    for (engine::TapeIndex i = 0; i < record.Tape().Size(); ++i) {
        tape += '"' + record.Tape().Text(i) + "\" ";
    }
    ADD_FAILURE() << "no line \"" << text << "\" in " << tape;
    return 0;
}

// A correction that names its line by text. A row gives only what its edit takes: kVoid and kSign
// need just the line, kAmount the new amount too, and kInsert also the key that ends the inserted
// item.
struct Correcting {
    Edit edit = Edit::kAmount;
    const char* line = "";
    const char* amount = "";
    engine::KeyNumber key = engine::key::kAdd;
};

std::optional<EditRefusal> Make(TapeRecord& record, const Correcting& c) {
    // The line is looked up in the record as it stands now, so after an earlier correction a row
    // must use the text the line has since then.
    return Apply(record, EditCall{c.edit, LineShowing(record, c.line), c.amount, c.key});
}

// One row, in the order it is played: base, typed, notes, the correction before saving, save and
// open, the correction after. The last field is the oracle and starts from the base as well, so it
// must not repeat the base's script.
struct OpenCase {
    const char* name;
    const char* base;   // typed into the run that the base is taken from
    const char* typed;  // typed from the base
    std::vector<std::pair<const char*, const char*>> notes;  // line, note
    std::optional<Correcting> before;                        // made before saving
    Correcting after;                                        // made after opening
    const char* corrected;  // typed from the base: the work with both corrections
};

// Lets a failing test print the row's name instead of the bytes of the struct.
void PrintTo(const OpenCase& c, std::ostream* os) {
    *os << c.name;
}

// The record of a row as it is saved: typed, noted, corrected, a line selected.
void Prepare(TapeRecord& record, const OpenCase& c) {
    RunScript(record, c.typed);
    // Notes go on before the correction, so their rows name lines by the text they were typed
    // with.
    for (const auto& [line, note] : c.notes) {
        // A failed ASSERT returns from this function only; the test that called it carries on.
        ASSERT_EQ(record.SetNote(LineShowing(record, line), note), std::nullopt);
    }
    if (c.before) {
        ASSERT_EQ(Make(record, *c.before), std::nullopt);
    }
    record.SelectLine(record.Tape().Size() / 2);
}

class OpenDocument : public testing::TestWithParam<OpenCase> {};

TEST_P(OpenDocument, ShowsWhatWasSaved) {
    const OpenCase& c = GetParam();
    TapeRecord saved(BaseAfter(c.base));
    Prepare(saved, c);
    const TapeDocument document = DocumentOf(saved);
    TapeRecord opened;
    // The record has other work, at other decimals, before it opens the document, so anything that
    // Open left in place would show up as a difference.
    RunScript(opened, "@3 9 + 8 - s");
    ASSERT_EQ(opened.Open(document), std::nullopt);
    EXPECT_EQ(Difference(ShownBy(opened), ShownBy(saved)), "");
    EXPECT_FALSE(opened.CanUndo());
    EXPECT_FALSE(opened.CanRedo());
    // Saving the opened record must give an equal document, which also covers what the shown state
    // does not tell.
    EXPECT_TRUE(DocumentOf(opened) == document);
    const BaseState base = opened.Base();
    // The base must still be the one saved, not the tape as it stands after the inputs have been
    // run on it.
    EXPECT_EQ(base.tape, document.base.tape);
    EXPECT_EQ(base.panel, document.base.panel);
}

TEST_P(OpenDocument, CorrectsLikeTheWorkTypedAfresh) {
    const OpenCase& c = GetParam();
    const BaseState base = BaseAfter(c.base);
    TapeRecord saved(base);
    Prepare(saved, c);
    // Small intervals put checkpoints on both sides of every splice.
    for (const std::size_t interval : {1, 3, 1024}) {
        // With 1 there is a checkpoint at every input, while 1024 is more than the inputs of any
        // row.
        TapeRecord opened({}, interval);
        ASSERT_EQ(opened.Open(DocumentOf(saved)), std::nullopt);
        ASSERT_EQ(Make(opened, c.after), std::nullopt);
        TapeRecord typed(base);
        RunScript(typed, c.corrected);
        // The last argument leaves marks and notes out of the comparison: the work typed afresh
        // was never corrected or noted, so it has none.
        EXPECT_EQ(Difference(ShownBy(opened), ShownBy(typed), false), "")
            << "every " << interval << " inputs";
    }
    // And with the marks and notes the saved record itself gets from the same correction.
    TapeRecord opened;
    ASSERT_EQ(opened.Open(DocumentOf(saved)), std::nullopt);
    ASSERT_EQ(Make(opened, c.after), std::nullopt);
    // The saved record is corrected last, because every document above is taken from it as it was
    // before this correction.
    ASSERT_EQ(Make(saved, c.after), std::nullopt);
    EXPECT_EQ(Difference(ShownBy(opened), ShownBy(saved)), "");
}

// Lines are named exactly as the tape shows them, spaces and decimals included: a factor of 4 is "
// *   4.00" at @2, but a factor of 2 is " *   2" at @4. In MarksOfAnEarlierCorrection, 4 + is
// turned into 4 - before saving, and 2 - is inserted above the 10 after opening. The same work
// typed afresh is therefore 2 - 10 + 4 - 7 +, with a subtotal of 11. In AVoidedItemAndANewAmount
// the 2 is gone and the 3 becomes 30, so the subtotal is 31.
INSTANTIATE_TEST_SUITE_P(
    Rows, OpenDocument,
    testing::Values(OpenCase{"NotesOnTypedLines",
                             "",
                             "@2 1 0 + 4 + s",
                             {{" +   10.00", "rent"}, {" +   4.00", "caf\xC3\xA9 \"two\"\n\\"}},
                             std::nullopt,
                             {Edit::kAmount, " +   10.00", "12"},
                             "@2 p:12 + 4 + s"},
                    OpenCase{"BaseLinesWithNotesAndAPendingMultiply",
                             "@2 5 + 6 + s e 3 *",
                             "4 = + s",
                             {{" +   5.00", "from yesterday"}, {" +   6.00", "kept"}},
                             std::nullopt,
                             {Edit::kAmount, " *   4.00", "5"},
                             "p:5 = + s"},
                    OpenCase{"MarksOfAnEarlierCorrection",
                             "",
                             "@2 1 0 + 4 + 7 + s",
                             {{" +   7.00", "checked"}},
                             Correcting{Edit::kSign, " +   4.00"},
                             {Edit::kInsert, " +   10.00", "2", engine::key::kSubtract},
                             "@2 p:2 - 1 0 + 4 - 7 + s"},
                    OpenCase{"AVoidedItemAndANewAmount",
                             "",
                             "@2 1 + 2 + 3 + s",
                             {},
                             Correcting{Edit::kVoid, " +   2.00"},
                             {Edit::kAmount, " +   3.00", "30"},
                             "@2 1 + p:30 + s"},
                    OpenCase{"ClearAllInsideTheInputs",
                             "@2 9 + s",
                             "7 > 1 0 + c 4 + r + s",
                             {{" +   4.00", "after the clear"}},
                             std::nullopt,
                             {Edit::kVoid, " +   4.00"},
                             "7 > 1 0 + c r + s"},
                    OpenCase{"DecimalChanges",
                             "",
                             "@2 1 2 + @0 1 . 4 + @4 s",
                             {},
                             std::nullopt,
                             {Edit::kAmount, " +   12.00", "2.6"},
                             "@2 p:2.6 + @0 1 . 4 + @4 s"},
                    OpenCase{"InfinityInTheRegisters",
                             "@4 p:1e308 + p:1e308 + s",
                             "p:1e308 + 2 * 3 =",
                             {},
                             std::nullopt,
                             {Edit::kAmount, " *   2", "5"},
                             "p:1e308 + p:5 * 3 ="}),
    [](const auto& tested) { return std::string(tested.param.name); });

// Seeded random work, saved and opened every so often; the opened record then takes the same
// operations as the saved one and must show the same, and what the typed work shows.
TEST(OpenDocumentRandom, KeepsShowingWhatTheSavedRecordShows) {
    // The seed is fixed, so every run makes the same operations and a failure can be repeated from
    // the run and step it prints.
    std::mt19937 rng(5150);
    for (int run = 0; run < 12; ++run) {
        // Runs 0 to 11 use checkpoint intervals 1 to 7 and then 1 to 5.
        TapeRecord saved({}, 1 + run % 7);
        TypedWork work;
        std::optional<TapeRecord> opened;
        for (int i = 0; i < 300; ++i) {
            // The record is saved and opened again at steps 0, 40, 80 and so on to 280, eight
            // times a run. The first time it is still empty; each later time the previous opened
            // record is dropped for a new one.
            if (i % 40 == 0) {
                opened.emplace(BaseState{}, 1 + i % 5);
                ASSERT_EQ(opened->Open(DocumentOf(saved)), std::nullopt);
                ASSERT_EQ(Difference(ShownBy(*opened), ShownBy(saved)), "") << run << '/' << i;
            }
            // Both numbers are drawn before the tag is looked at, so replacing a tag does not
            // shift the random numbers that follow.
            auto tag = static_cast<std::uint8_t>(rng());
            const auto raw = static_cast<std::uint16_t>(rng());
            // An opened tape has no history to undo, and a document holds keys of the face
            // only.
            if (tag % 16 == 13 || tag % 16 == 14) {
                // The whole tag is replaced, not just its low bits: 29 leaves 13 and becomes 12.
                // The saved record can undo work from before the opening and the opened one
                // cannot, so the two would part here.
                tag = 12;
            } else if (tag % 16 == 5) {
                tag = 0;
            }
            // The saved record goes first and takes the typed work along with it. The opened
            // record gets the same tag and raw value but no work, or the work would move on twice
            // in one step.
            ASSERT_EQ(RunAndCheck(saved, work, tag, raw).broken, "") << run << '/' << i;
            ASSERT_EQ(RunOperation(*opened, nullptr, tag, raw).broken, "");
            ASSERT_EQ(Difference(ShownBy(*opened), ShownBy(saved)), "") << run << '/' << i;
            // Compared without marks and notes, which the line above has already checked against
            // the saved record.
            ASSERT_EQ(Difference(ShownBy(*opened), work.Shown(), false), "") << run << '/' << i;
        }
    }
}

class HeardOperations final : public OperationListener {
  public:
    void OperationDone(const Operation& /*operation*/) override { ++operations; }
    void RecordReset() override { ++resets; }

    int operations = 0;
    int resets = 0;
};

TEST(OpenDocumentListener, HearsOneResetAndNothingElse) {
    TapeRecord saved;
    RunScript(saved, "@2 1 + 2 + s");
    ASSERT_EQ(saved.SetNote(0, "a note"), std::nullopt);
    // The note and the selection are part of the document, so Open must bring them back without
    // reporting either as an operation.
    saved.SelectLine(1);
    TapeRecord opened;
    HeardOperations heard;
    opened.SetOperationListener(&heard);
    ASSERT_EQ(opened.Open(DocumentOf(saved)), std::nullopt);
    EXPECT_EQ(heard.resets, 1);
    EXPECT_EQ(heard.operations, 0);
}

// Counts what the tape reports.
class HeardLines final : public TapeListener {
  public:
    void LineAppended(engine::TapeIndex /*index*/) override { ++appended; }
    void TapeCleared() override {}
    void LinesReplaced(engine::TapeIndex first) override { replacedFrom.push_back(first); }
    void NoteChanged(engine::TapeIndex /*index*/) override { ++notes; }

    int appended = 0;
    int notes = 0;
    // Keeps the first line of each replacement, so a single 0 means one replacement, from the top
    // of the tape.
    std::vector<engine::TapeIndex> replacedFrom;
};

// The opened tape is taken in whole from where it was run; what the window holds of the
// record, its tape and its hooks, must still be the record's after it.
TEST(OpenDocumentListener, KeepsTheRecordsListenersAndPrintHook) {
    TapeRecord saved;
    RunScript(saved, "@2 1 + 2 + s");
    TapeRecord opened;
    // Typed before the listeners are added, so these keys are in none of the counts below.
    RunScript(opened, "7 +");
    HeardOperations heard;
    HeardLines lines;
    int printed = 0;
    opened.SetOperationListener(&heard);
    opened.AddTapeListener(&lines);
    opened.SetPrintHook([&printed] { ++printed; });
    // The address is kept, not a copy: after Open the tape must be the same object, since a window
    // holds on to it.
    const TapeModel* const tape = &opened.Tape();

    ASSERT_EQ(opened.Open(DocumentOf(saved)), std::nullopt);
    EXPECT_EQ(&opened.Tape(), tape);
    EXPECT_EQ(lines.replacedFrom, std::vector<engine::TapeIndex>{0});
    RunScript(opened, "3 +");
    // One item is one line but two key presses, so one line and two operations are counted. It
    // also shows that Open reported its lines as a replacement and not as appended.
    EXPECT_EQ(lines.appended, 1);
    EXPECT_EQ(heard.operations, 2);
    // The print key is heard as the third operation, and the hook set before Open is called once.
    opened.PressKey(engine::key::kPrint);
    EXPECT_EQ(printed, 1);
    EXPECT_EQ(heard.operations, 3);
    ASSERT_EQ(opened.SetNote(0, "a note"), std::nullopt);
    EXPECT_EQ(lines.notes, 1);
    EXPECT_EQ(heard.operations, 4);
    // Still the one reset from Open; neither the keys nor the note caused another.
    EXPECT_EQ(heard.resets, 1);
}

// A way to damage a good document and the refusal it must lead to. The damage is a plain function
// pointer, so the lambdas of the rows cannot capture anything.
struct RefusedCase {
    const char* name;
    void (*spoil)(TapeDocument&);
    OpenRefusal refusal;
};

void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.name;
}

class OpenRefused : public testing::TestWithParam<RefusedCase> {};

// Each spoils a document of "@2 1 2 + 3 4 + s" with a note on its first line: inputs 0 to 2
// type 12 +, 3 to 5 type 34 +, 6 is the subtotal.
TEST_P(OpenRefused, LeavesTheRecordAsItWas) {
    const RefusedCase& c = GetParam();
    TapeRecord saved;
    RunScript(saved, "@2 1 2 + 3 4 + s");
    ASSERT_EQ(saved.SetNote(0, "first"), std::nullopt);
    TapeDocument document = DocumentOf(saved);
    // The setting of the decimals counts as an input too: 0 is @2, 1 to 3 type 12 +, 4 to 6 type
    // 34 +, and 7 is the subtotal. The indexes in the rows rely on this.
    ASSERT_EQ(document.inputs.size(), 8U);
    c.spoil(document);

    TapeRecord record;
    // The record differs from the document in decimals, items and notes and has a voided item, so
    // even a partly opened document would be noticed.
    RunScript(record, "@4 5 + 6 +");
    ASSERT_EQ(record.SetNote(1, "mine"), std::nullopt);
    ASSERT_EQ(record.VoidItem(0), std::nullopt);
    HeardOperations heard;
    // Set only after the record's own work, so whatever is counted comes from Open.
    record.SetOperationListener(&heard);
    const Shown before = ShownBy(record);
    const TapeDocument documentBefore = DocumentOf(record);
    const std::size_t depth = record.UndoDepth();

    EXPECT_EQ(record.Open(document), c.refusal);
    EXPECT_EQ(Difference(ShownBy(record), before), "");
    EXPECT_TRUE(DocumentOf(record) == documentBefore);
    EXPECT_EQ(record.UndoDepth(), depth);
    EXPECT_EQ(heard.resets + heard.operations, 0);
    // The undo steps must not only be counted but still work: taking back the void has to give
    // what a fresh run shows.
    ASSERT_TRUE(record.Undo());
    EXPECT_EQ(Difference(ShownBy(record), FreshRun(record), false), "");
}

using Part = OpenRefusal::Part;

// The number in a refusal counts within the list that its part names. The document starts with one
// note and no marks, so an added note is number 1 and an added mark number 0.
INSTANTIATE_TEST_SUITE_P(
    Rows, OpenRefused,
    testing::Values(
        RefusedCase{"KeyOutOfRange", [](TapeDocument& d) { d.inputs[2].value = 28; },
                    OpenRefusal{Part::kInput, 2, OpenFault::kKey}},
        RefusedCase{"NegativeKey", [](TapeDocument& d) { d.inputs[1].value = -1; },
                    OpenRefusal{Part::kInput, 1, OpenFault::kKey}},
        RefusedCase{"Print", [](TapeDocument& d) { d.inputs[7].value = engine::key::kPrint; },
                    OpenRefusal{Part::kInput, 7, OpenFault::kKey}},
        RefusedCase{"AmountThatIsNone",
                    [](TapeDocument& d) {
                        // The index 0 does point at an amount, so it is the text "abc" itself that
                        // is refused.
                        d.inputs[4] = DocumentInput{InputKind::kSetEntry, 0, 0};
                        d.amounts = {"abc"};
                    },
                    OpenRefusal{Part::kInput, 4, OpenFault::kAmount}},
        RefusedCase{"AmountIndexOutOfRange",
                    [](TapeDocument& d) {
                        // The text is a good amount here, but index 1 is one past the end of a
                        // list of one.
                        d.inputs[4] = DocumentInput{InputKind::kSetEntry, 0, 1};
                        d.amounts = {"12"};
                    },
                    OpenRefusal{Part::kInput, 4, OpenFault::kAmount}},
        RefusedCase{"DecimalsOutOfRange",
                    [](TapeDocument& d) {
                        // One more than the 4 that other scripts in these tests set.
                        d.inputs[0] = DocumentInput{InputKind::kDecimals, 5, 0};
                    },
                    OpenRefusal{Part::kInput, 0, OpenFault::kDecimals}},
        RefusedCase{"MarkOnALineNoInputWrote",
                    [](TapeDocument& d) {
                        d.marks.push_back(DocumentMark{DocumentLine{1, 0}, LineMark{}});
                    },
                    OpenRefusal{Part::kMark, 0, OpenFault::kNoSuchLine}},
        RefusedCase{"MarkPastAnInputsLines",
                    [](TapeDocument& d) {
                        d.marks.push_back(DocumentMark{DocumentLine{3, 1}, LineMark{"x"}});
                    },
                    OpenRefusal{Part::kMark, 0, OpenFault::kNoSuchLine}},
        RefusedCase{"NoteOnABaseLineThatIsNot",
                    [](TapeDocument& d) {
                        // The saved record started from an empty base, so there is no base line
                        // for the note to be on.
                        d.notes.push_back(DocumentNote{DocumentLine{}, "nothing"});
                    },
                    OpenRefusal{Part::kNote, 1, OpenFault::kNoSuchLine}},
        RefusedCase{"NoteOfAnInputBeyondTheLast",
                    [](TapeDocument& d) { d.notes[0].line.input = 8; },
                    OpenRefusal{Part::kNote, 0, OpenFault::kNoSuchLine}},
        RefusedCase{"NoteTooLong", [](TapeDocument& d) { d.notes[0].text = std::string(201, 'n'); },
                    OpenRefusal{Part::kNote, 0, OpenFault::kNoteTooLong}},
        RefusedCase{"SelectionOfNoLine",
                    [](TapeDocument& d) {
                        d.selected = DocumentLine{6, 5};
                    },
                    OpenRefusal{Part::kSelected, 0, OpenFault::kNoSuchLine}}),
    [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
}  // namespace tallivo::tape::test
