// A kept tape, opened with its history put back, shows and does what the record it was taken
// from does, as far back as the history kept goes; and it holds only the inputs a correction
// or that history can reach.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "record_operations.h"
#include "tape/kept_tape.h"

namespace tallivo::tape::test {
namespace {

// The record a kept tape brings back, with its checkpoints every `interval` inputs.
std::unique_ptr<TapeRecord> Restored(const KeptTape& kept, std::size_t interval) {
    auto record = std::make_unique<TapeRecord>(BaseState{}, interval);
    EXPECT_EQ(record->Open(kept.document), std::nullopt);
    EXPECT_TRUE(record->RestoreHistory(kept.history));
    return record;
}

// Undoes every step the restored record has, then redoes them all, on both; each step must
// show the same on both.
std::string WalkTheHistory(TapeRecord& live, TapeRecord& restored) {
    std::size_t undone = 0;
    while (restored.CanUndo()) {
        if (!live.Undo() || !restored.Undo()) {
            return "undo " + std::to_string(undone) + " refused";
        }
        ++undone;
        if (std::string d = Difference(ShownBy(restored), ShownBy(live)); !d.empty()) {
            return "after undo " + std::to_string(undone) + ": " + d;
        }
    }
    for (std::size_t n = 0; n < undone; ++n) {
        if (!live.Redo() || !restored.Redo()) {
            return "redo " + std::to_string(n) + " refused";
        }
        if (std::string d = Difference(ShownBy(restored), ShownBy(live)); !d.empty()) {
            return "after redo " + std::to_string(n + 1) + ": " + d;
        }
    }
    return "";
}

// Seeded random work (keys, Clear All, pastes, corrections, notes, undo, redo, decimals),
// kept every so often with a history of a few steps or of all of them.
TEST(KeptTapeRandom, DoesWhatTheRecordItWasTakenFromDoes) {
    std::mt19937 rng(3071);
    for (int run = 0; run < 16; ++run) {
        TapeRecord live({}, 1 + run % 7);
        for (int i = 0; i < 400; ++i) {
            auto tag = static_cast<std::uint8_t>(rng());
            const auto raw = static_cast<std::uint16_t>(rng());
            // A kept tape holds keys of the face only, as the window presses them.
            if (tag % 16 == 5) {
                tag = 0;
            }
            ASSERT_EQ(RunOperation(live, nullptr, tag, raw).broken, "");
            if (i % 37 != 36) {
                continue;
            }
            const std::size_t steps = std::array<std::size_t, 3>{3, 40, kKeptUndoSteps}[i % 3];
            const KeptTape kept = KeptTapeOf(KeptCopyOf(live, steps));
            const std::unique_ptr<TapeRecord> restored = Restored(kept, 1 + run % 7);
            ASSERT_EQ(Difference(ShownBy(*restored), ShownBy(live)), "") << run << '/' << i;
            ASSERT_EQ(restored->UndoDepth(), std::min(steps, live.UndoDepth())) << run << '/' << i;
            ASSERT_EQ(restored->CanRedo(), live.CanRedo()) << run << '/' << i;
            ASSERT_EQ(WalkTheHistory(live, *restored), "") << run << '/' << i;
            // Then both take the same work: a correction of a line shown, new keys.
            for (int more = 0; more < 12; ++more) {
                auto moreTag = static_cast<std::uint8_t>(rng());
                // Undo past what is kept is the one thing the restored record cannot do.
                if (moreTag % 16 == 13 || moreTag % 16 == 5) {
                    moreTag = 3;
                }
                const auto moreRaw = static_cast<std::uint16_t>(rng());
                ASSERT_EQ(RunOperation(live, nullptr, moreTag, moreRaw).broken, "");
                ASSERT_EQ(RunOperation(*restored, nullptr, moreTag, moreRaw).broken, "");
                ASSERT_EQ(Difference(ShownBy(*restored), ShownBy(live)), "")
                    << run << '/' << i << '+' << more;
            }
            // Kept again from the restored record, it is kept the same.
            EXPECT_TRUE(KeptTapeOf(KeptCopyOf(*restored, steps)).document ==
                        KeptTapeOf(KeptCopyOf(live, steps)).document)
                << run << '/' << i;
        }
    }
}

std::string Repeat(std::string_view script, int times) {
    std::string all;
    for (int n = 0; n < times; ++n) {
        all += script;
        all += ' ';
    }
    return all;
}

struct TrimCase {
    const char* name;
    const char* script;
    std::size_t steps;
    std::size_t inputsAtMost;  // the document's
    std::size_t baseLines;     // the document base's
};

void PrintTo(const TrimCase& c, std::ostream* os) {
    *os << c.name;
}

class KeptTapeStart : public testing::TestWithParam<TrimCase> {};

// Runs the row's script after three thousand lines: what is kept follows the tape shown and
// the history kept, not the work before.
TEST_P(KeptTapeStart, FollowsTheTapeShownAndTheHistoryKept) {
    const TrimCase& c = GetParam();
    TapeRecord live;
    RunScript(live, "@2 " + Repeat("5 +", 3000));
    RunScript(live, c.script);
    const KeptTape kept = KeptTapeOf(KeptCopyOf(live, c.steps));
    EXPECT_LE(kept.document.inputs.size(), c.inputsAtMost);
    EXPECT_EQ(kept.document.base.tape.size(), c.baseLines);
    const std::unique_ptr<TapeRecord> restored = Restored(kept, kDefaultCheckpointInterval);
    EXPECT_EQ(Difference(ShownBy(*restored), ShownBy(live)), "");
    EXPECT_EQ(restored->UndoDepth(), std::min(c.steps, live.UndoDepth()));
    EXPECT_EQ(WalkTheHistory(live, *restored), "");
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KeptTapeStart,
    testing::Values(
        // After a Clear All the document starts there, the lines before it gone.
        TrimCase{"AfterAClearAll", "c 7 + 8 + s", 4, 8, 0},
        // A history that reaches the Clear All keeps the lines it brings back, from the
        // checkpoint before it.
        TrimCase{"HistoryReachingBackPastTheClearAll", "c 7 + 8 + s", 9, 1000, 2559},
        // A tape never cleared is kept whole: its first line can be corrected.
        TrimCase{"NoClearAll", "7 + s", 3, 6004, 0},
        // Memory and a pending multiply before the Clear All come through it as the
        // calculator keeps them.
        TrimCase{"MemoryAndAPendingMultiply", "9 > 3 * c 4 + r + s", 2, 8, 0}),
    [](const auto& tested) { return std::string(tested.param.name); });

// A history that does not fit the record it is put on is refused, and leaves it as it was.
TEST(KeptHistoryRefused, LeavesTheRecordAsItWas) {
    TapeRecord live;
    RunScript(live, "@2 1 + 2 + 3 + s");
    ASSERT_EQ(Apply(live, EditCall{Edit::kAmount, 0, "9"}), std::nullopt);
    ASSERT_TRUE(live.Undo());
    const KeptTape kept = KeptTapeOf(KeptCopyOf(live));
    ASSERT_FALSE(kept.history.redo.aside.empty());

    const auto refused = [&](const char* what, const auto& spoil) {
        KeptHistory history = kept.history;
        spoil(history);
        TapeRecord record;
        ASSERT_EQ(record.Open(kept.document), std::nullopt);
        const Shown before = ShownBy(record);
        EXPECT_FALSE(record.RestoreHistory(history)) << what;
        EXPECT_FALSE(record.CanUndo()) << what;
        EXPECT_FALSE(record.CanRedo()) << what;
        EXPECT_EQ(Difference(ShownBy(record), before), "") << what;
        EXPECT_EQ(record.Amounts().Size(), kept.document.amounts.size()) << what;
    };
    refused("an edit past the end", [](KeptHistory& h) { h.undo.edits.back().position = 999; });
    refused("more set aside than held", [](KeptHistory& h) { h.redo.edits.back().aside += 1; });
    refused("Print set aside", [](KeptHistory& h) {
        h.redo.aside.front() = Input::Of(1, InputKind::kKey, engine::key::kPrint);
    });
    refused("a key past the face", [](KeptHistory& h) {
        h.redo.aside.front() = Input::Of(1, InputKind::kKey, engine::key::kCount);
    });
    refused("an amount that is none", [](KeptHistory& h) { h.amounts.assign(1, "abc"); });
    refused("an id past the next", [](KeptHistory& h) { h.redo.aside.front().id = h.nextId; });
    refused("a next id before the document's", [](KeptHistory& h) { h.nextId = 1; });
    refused("a note too long", [](KeptHistory& h) {
        h.notes.emplace_back(LineKey{1, 0}, std::string(kNoteMaxCharacters + 1, 'n'));
    });
    refused("a note of no input", [](KeptHistory& h) {
        h.notes.emplace_back(LineKey{kNoInput, 0}, "n");
    });
}

// A line voided with its note, kept, and brought back by an undo after the restart, has its
// note again.
TEST(KeptHistoryNotes, ComeBackWithTheLineAnUndoBringsBack) {
    TapeRecord live;
    RunScript(live, "@2 1 + 2 + 3 + s");
    ASSERT_EQ(live.SetNote(1, "the second"), std::nullopt);
    ASSERT_EQ(Apply(live, EditCall{Edit::kVoid, 1, ""}), std::nullopt);
    const std::unique_ptr<TapeRecord> restored = Restored(KeptTapeOf(KeptCopyOf(live)), 1024);
    ASSERT_TRUE(restored->Undo());
    ASSERT_NE(restored->Tape().Note(1), nullptr);
    EXPECT_EQ(*restored->Tape().Note(1), "the second");
}

// The document's inputs from `first`, `count` of them, with their amounts.
TapeDocument Piece(const TapeDocument& document, std::size_t first, std::size_t count) {
    TapeDocument piece;
    for (std::size_t at = first; at < first + count; ++at) {
        const DocumentInput& input = document.inputs[at];
        if (input.kind == InputKind::kSetEntry) {
            piece.AppendAmount(std::string(document.AmountOf(input)));
        } else {
            piece.inputs.push_back(input);
        }
    }
    return piece;
}

// Opened a piece at a time, as a kept file is read, a document gives what opening it whole
// gives; a refused input in a later piece leaves the record as it was.
TEST(DocumentOpeningInPieces, GivesWhatOpeningItWholeGives) {
    TapeRecord saved;
    RunScript(saved, "@2 " + Repeat("1 2 + p:3.5 - 4 *", 300) + " s 9 > c 7 + r + s");
    ASSERT_EQ(saved.SetNote(3, "noted"), std::nullopt);
    saved.SelectLine(2);
    const TapeDocument document = DocumentOf(saved);
    for (const std::size_t size : {1, 7, 1000, 100000}) {
        TapeRecord whole;
        ASSERT_EQ(whole.Open(document), std::nullopt);
        TapeRecord pieces;
        DocumentOpening opening = pieces.StartOpening(document.base);
        for (std::size_t first = 0; first < document.inputs.size(); first += size) {
            const std::size_t count = std::min(size, document.inputs.size() - first);
            ASSERT_EQ(opening.RunInputs(Piece(document, first, count)), std::nullopt) << size;
        }
        TapeDocument rest = document;
        rest.inputs.clear();
        rest.amounts.clear();
        ASSERT_EQ(opening.End(rest), std::nullopt);
        pieces.Open(std::move(opening));
        EXPECT_EQ(Difference(ShownBy(pieces), ShownBy(whole)), "") << "pieces of " << size;
        EXPECT_TRUE(DocumentOf(pieces) == document) << "pieces of " << size;
    }

    TapeRecord record;
    RunScript(record, "@2 5 + s");
    const Shown before = ShownBy(record);
    DocumentOpening opening = record.StartOpening(document.base);
    ASSERT_EQ(opening.RunInputs(Piece(document, 0, 10)), std::nullopt);
    TapeDocument refused;
    refused.inputs.push_back(DocumentInput{InputKind::kKey, engine::key::kPrint, 0});
    const std::optional<OpenRefusal> refusal = opening.RunInputs(refused);
    ASSERT_TRUE(refusal.has_value());
    EXPECT_EQ(refusal->index, 10U);
    EXPECT_EQ(Difference(ShownBy(record), before), "");
}

// An input holds its amount's index in 24 bits, beside the kind, in eight bytes.
TEST(InputAmountIndex, KeepsEveryIndexAnInputCanHold) {
    for (const std::uint32_t text :
         {0U, 1U, 0x7FFFU, 0x8000U, 0xFFFFU, 0x10000U, 0x123456U, kMaxAmounts - 1}) {
        const Input input = Input::Entry(7, text);
        EXPECT_EQ(input.Text(), text);
        EXPECT_EQ(input.kind, InputKind::kSetEntry);
        EXPECT_EQ(input.id, 7U);
    }
    EXPECT_EQ(Input::Of(3, InputKind::kKey, -1).value, -1);
}

}  // namespace
}  // namespace tallivo::tape::test
