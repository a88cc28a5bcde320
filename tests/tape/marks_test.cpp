// What the tape keeps besides its texts: the marks of corrected lines, notes that follow their
// line, and what it tells its listener.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "record_state.h"

namespace tallivo::tape::test {
namespace {

// "@2 3 4 9 . 5 0 + 1 0 + s": 0 "+ 349.50", 1 "+ 10.00", 2 separator, 3 "ST 359.50", 4 "".
constexpr const char* kReceipts = "@2 3 4 9 . 5 0 + 1 0 + s";

TEST(Marks, TheCorrectedLineAndTheLinesComputedFromIt) {
    TapeRecord record;
    RunScript(record, kReceipts);
    ASSERT_EQ(record.EditAmount(0, "394.50", engine::NumberMarks{}), std::nullopt);
    const Shown shown = ShownBy(record);
    EXPECT_EQ(shown.tape[0], " +   394.50");
    EXPECT_EQ(shown.marks,
              (std::vector<std::string>{"was  +   349.50", "", "", "was  ST   359.50", ""}));
    EXPECT_EQ(record.EditedLine(), 0);
}

TEST(Marks, KeepTheTextBeforeTheFirstCorrection) {
    TapeRecord record;
    RunScript(record, kReceipts);
    ASSERT_EQ(record.EditAmount(0, "394.50", engine::NumberMarks{}), std::nullopt);
    // The line now goes from 394.50 to 400.00, but its mark keeps 349.50, the text before any
    // correction. The same holds for the total, now 410.00.
    ASSERT_EQ(record.EditAmount(0, "400", engine::NumberMarks{}), std::nullopt);
    EXPECT_EQ(MarkText(record.Tape().Mark(0)), "was  +   349.50");
    EXPECT_EQ(MarkText(record.Tape().Mark(3)), "was  ST   359.50");
    // Corrected back to what was typed: nothing is marked any more.
    ASSERT_EQ(record.EditAmount(0, "349.5", engine::NumberMarks{}), std::nullopt);
    // The mark depends on the text and not on the number of edits: 349.5 is shown as 349.50 again,
    // so the line and the total both lose theirs.
    EXPECT_EQ(ShownBy(record).marks, std::vector<std::string>(5));
}

TEST(Marks, ChangedSignAndInsertedItem) {
    TapeRecord record;
    RunScript(record, kReceipts);
    // The sign changes and the amount stays, which is still a changed text; the total becomes
    // 339.50.
    ASSERT_EQ(record.ChangeSign(1), std::nullopt);
    EXPECT_EQ(MarkText(record.Tape().Mark(1)), "was  +   10.00");
    // The insertion moves every later line down by one, and their marks go with them: the changed
    // sign from 1 to 2, the total from 3 to 4. The new line has no earlier text, so it is marked
    // as new.
    ASSERT_EQ(record.InsertItemBefore(0, "1", engine::NumberMarks{}, engine::key::kAdd),
              std::nullopt);
    EXPECT_EQ(record.EditedLine(), 0);
    const Shown shown = ShownBy(record);
    EXPECT_EQ(shown.tape[0], " +   1.00");
    EXPECT_EQ(shown.marks,
              (std::vector<std::string>{"new", "", "was  +   10.00", "", "was  ST   359.50", ""}));
}

TEST(Marks, OrdinaryKeysAndTheirUndoMarkNothing) {
    // A short interval makes the undo and redo replay from checkpoints, and lines written again by
    // a replay must not pass for corrected ones.
    TapeRecord record({}, 3);
    RunScript(record, kReceipts);
    ASSERT_TRUE(record.Undo());
    ASSERT_TRUE(record.Redo());
    ASSERT_TRUE(record.Undo());
    // Another total takes the place of the undone subtotal. It also writes three lines, so the
    // tape has five again.
    RunScript(record, "g");
    EXPECT_EQ(ShownBy(record).marks, std::vector<std::string>(5));
}

TEST(Notes, FollowTheirLineThroughCorrections) {
    TapeRecord record;
    RunScript(record, kReceipts);
    ASSERT_EQ(record.SetNote(1, "invoice 4471"), std::nullopt);
    ASSERT_EQ(record.SetNote(3, "rent"), std::nullopt);
    ASSERT_EQ(record.InsertItemBefore(0, "5", engine::NumberMarks{}, engine::key::kAdd),
              std::nullopt);
    // Index 1 is now the 349.50 line, moved down by the insertion. The total is computed anew as 5
    // + 1 + 10 = 16, yet keeps its note.
    ASSERT_EQ(record.EditAmount(1, "1", engine::NumberMarks{}), std::nullopt);
    EXPECT_EQ(ShownBy(record).notes,
              (std::vector<std::string>{"", "", "invoice 4471", "", "rent", ""}));
}

TEST(Notes, OfAVoidedLineComeBackWithItsUndo) {
    TapeRecord record;
    RunScript(record, kReceipts);
    ASSERT_EQ(record.SetNote(0, "taxi"), std::nullopt);
    ASSERT_EQ(record.VoidItem(0), std::nullopt);
    // Four lines are left and none has the note; it must not pass to the line that moved up into
    // its place.
    EXPECT_EQ(ShownBy(record).notes, (std::vector<std::string>{"", "", "", ""}));
    ASSERT_TRUE(record.Undo());
    EXPECT_EQ(ShownBy(record).notes, (std::vector<std::string>{"taxi", "", "", "", ""}));
}

TEST(Notes, AreRefusedBeyondTwoHundredCharactersAndEmptyRemovesThem) {
    TapeRecord record;
    RunScript(record, kReceipts);
    std::string accented;
    for (int i = 0; i < 200; ++i) {
        accented += "é";  // two bytes, one character
    }
    // The limit counts characters: these 200 take 400 bytes and are accepted.
    EXPECT_EQ(record.SetNote(0, accented), std::nullopt);
    EXPECT_EQ(record.SetNote(1, std::string(201, 'x')), NoteRefusal::kTooLong);
    // A refused note leaves nothing behind, not even a shortened text.
    EXPECT_EQ(record.Tape().Note(1), nullptr);
    EXPECT_EQ(record.SetNote(5, "x"), NoteRefusal::kNoSuchLine);
    EXPECT_EQ(record.SetNote(0, ""), std::nullopt);
    EXPECT_EQ(record.Tape().Note(0), nullptr);
}

// Writes down what the tape reports, one word a call.
class Log final : public TapeListener {
  public:
    void LineAppended(engine::TapeIndex index) override { Add("appended", index); }
    // Clearing concerns no single line; the negative index makes Add leave the number out.
    void TapeCleared() override { Add("cleared", -1); }
    void LinesReplaced(engine::TapeIndex first) override { Add("replaced", first); }
    void NoteChanged(engine::TapeIndex index) override { Add("note", index); }

    // Hands over the calls and leaves an empty list, so each check sees only what came after the
    // one before it.
    std::vector<std::string> Take() { return std::exchange(calls_, {}); }

  private:
    void Add(const char* what, engine::TapeIndex index) {
        calls_.push_back(index < 0 ? what : std::string(what) + " " + std::to_string(index));
    }
    std::vector<std::string> calls_;
};

using Calls = std::vector<std::string>;

TEST(Listener, HearsWhatChangedAndFromWhere) {
    TapeRecord record({}, 4);
    Log log;
    record.AddTapeListener(&log);
    RunScript(record, kReceipts);
    // Digits report nothing. Each + appends one line, and the subtotal appends three.
    EXPECT_EQ(log.Take(),
              (Calls{"appended 0", "appended 1", "appended 2", "appended 3", "appended 4"}));
    ASSERT_EQ(record.EditAmount(1, "20", engine::NumberMarks{}), std::nullopt);
    EXPECT_EQ(log.Take(), Calls{"replaced 1"});
    ASSERT_TRUE(record.Undo());
    EXPECT_EQ(log.Take(), Calls{"replaced 1"});
    // Undoing Sub Total takes its three lines away and changes none before them.
    ASSERT_TRUE(record.Undo());
    EXPECT_EQ(log.Take(), Calls{"replaced 2"});
    ASSERT_TRUE(record.Undo());
    EXPECT_EQ(log.Take(), Calls{"replaced 1"});
    // Undoing a digit changes no line at all.
    ASSERT_TRUE(record.Undo());
    EXPECT_EQ(log.Take(), Calls{});
    ASSERT_EQ(record.SetNote(0, "a"), std::nullopt);
    RunScript(record, "c");
    EXPECT_EQ(log.Take(), (Calls{"note 0", "cleared"}));
    ASSERT_TRUE(record.Undo());
    EXPECT_EQ(log.Take(), Calls{"replaced 0"});
}

}  // namespace
}  // namespace tallivo::tape::test
