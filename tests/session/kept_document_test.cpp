// The kept tape's document: a base that is a document, brought back still correctable, and the
// link to the file the tape belongs to, with whether it changed since it was saved.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "session/byte_codec.h"
#include "session/operation_log.h"
#include "session/record_restorer.h"
#include "session/session_file.h"
#include "session/session_format.h"
#include "session/tape_keeper.h"
#include "tape/tape_document.h"
#include "tests/tape/record_operations.h"

namespace tallivo::session {
namespace {

using tape::TapeRecord;
using tape::test::Difference;
using tape::test::ShownBy;

// Runs `count` seeded operations (keys of the face, pastes, corrections, notes, undo, redo,
// selections).
// No typed work is checked here; read through a volatile so that the compiler, seeing it null,
// does not warn of the branch that uses it.
tape::test::TypedWork* volatile noWork = nullptr;

void RunSeeded(TapeRecord& record, unsigned seed, int count) {
    std::mt19937 rng(seed);
    for (int i = 0; i < count; ++i) {
        auto tag = static_cast<std::uint8_t>(rng());
        const auto raw = static_cast<std::uint16_t>(rng());
        // A document holds keys of the face only.
        if (tag % 16 == 5) {
            tag = 0;
        }
        if (tag % 23 == 0) {
            record.SelectLine(static_cast<engine::TapeIndex>(raw % 8) - 1);
        } else {
            tape::test::RunOperation(record, noWork, tag, raw);
        }
    }
}

tape::BaseState RestoredBase() {
    tape::BaseState base;
    base.tape = {"        12.50 +", "         7.00 +", "        19.50 *", ""};
    base.panel.entry = "3.";
    base.panel.selected = 2;
    base.registers.dblTotal = 19.5;
    base.registers.intDP = 2;
    base.registers.strFormat = "0.00";
    return base;
}

std::uint32_t VersionOf(const std::string& file) {
    return static_cast<std::uint8_t>(file[kSessionMagic.size()]);
}

void PrintTo(const struct DocumentCase& tested, std::ostream* out);

struct DocumentCase {
    const char* name;
    tape::BaseState base;
    unsigned seed;
    int operations;
};

void PrintTo(const DocumentCase& tested, std::ostream* out) {
    *out << tested.name;
}

class KeptDocument : public ::testing::TestWithParam<DocumentCase> {};

// A document base with marks, notes, a selection and corrections comes back as the document,
// every line as correctable as before; the operations after it come back with their undo
// history.
TEST_P(KeptDocument, ComesBackCorrectable) {
    TapeRecord original(GetParam().base);
    RunSeeded(original, GetParam().seed, GetParam().operations);
    const tape::TapeDocument document = tape::DocumentOf(original);

    // The window after the open, hearing every operation since.
    TapeRecord window;
    const std::optional<tape::OpenRefusal> refusal = window.Open(document);
    ASSERT_FALSE(refusal) << "part " << static_cast<int>(refusal->part) << " index "
                          << refusal->index << " fault " << static_cast<int>(refusal->fault);
    OperationLog log;
    window.SetOperationListener(&log);
    RunSeeded(window, GetParam().seed + 1, 200);

    std::string file;
    AppendDocumentFile(file, document);
    EXPECT_EQ(VersionOf(file), kDocumentSessionVersion);
    file += log.Records();

    TapeRecord restored;
    RecordRestorer restorer(restored);
    const LoadedSession loaded = LoadSession(file, restorer);
    ASSERT_EQ(loaded.fault, SessionFault::kNone);
    restorer.Finish(loaded.session);
    EXPECT_TRUE(loaded.documentBase);
    EXPECT_EQ(Difference(ShownBy(restored), ShownBy(window)), "");
    EXPECT_EQ(restored.UndoDepth(), window.UndoDepth());
    EXPECT_EQ(restored.CanRedo(), window.CanRedo());
    EXPECT_TRUE(tape::DocumentOf(restored) == tape::DocumentOf(window));
    // Correctable as the window's: each line gives the same answer.
    for (engine::TapeIndex line = 0; line < window.Tape().Size(); ++line) {
        EXPECT_EQ(restored.CheckEditable(line).has_value(), window.CheckEditable(line).has_value())
            << "line " << line;
    }

    // The document alone, without the operations, gives the document back.
    std::string base;
    AppendDocumentFile(base, document);
    TapeRecord opened;
    RecordRestorer again(opened);
    ASSERT_EQ(LoadSession(base, again).fault, SessionFault::kNone);
    again.Finish({});
    EXPECT_TRUE(tape::DocumentOf(opened) == document);
}

INSTANTIATE_TEST_SUITE_P(
    Table, KeptDocument,
    ::testing::Values(DocumentCase{"typed", {}, 11, 300},
                      DocumentCase{"on_restored_lines", RestoredBase(), 12, 300},
                      DocumentCase{"long", {}, 13, 3000}, DocumentCase{"empty", {}, 14, 0}),
    [](const auto& tested) { return std::string(tested.param.name); });

// A document's inputs split into records like the base lines, so that no record nears the
// longest one read.
TEST(KeptDocumentFile, KeepsEveryRecordSmall) {
    tape::TapeDocument document;
    document.inputs.assign(2 * kLinesPerRecord + 1,
                           tape::DocumentInput{tape::InputKind::kKey, engine::KeyNumber{1}, 0});
    std::string file;
    AppendDocumentFile(file, document);
    std::size_t at = kSessionHeaderSize;
    int records = 0;
    while (at < file.size()) {
        const std::uint32_t length = GetU32(file, at);
        EXPECT_LE(length, kRecordSplitBytes + 64);
        at += kRecordHeadSize + length;
        ++records;
    }
    EXPECT_EQ(records, 4);  // three of inputs, the end
    TapeRecord restored;
    RecordRestorer restorer(restored);
    ASSERT_EQ(LoadSession(file, restorer).fault, SessionFault::kNone);
    EXPECT_EQ(restored.Inputs().Size(), 2 * kLinesPerRecord + 1);
}

// What follows the base: operations ("k" a key, "s" a move of the selection) and links
// ("a", "b": saved to that path now; "A": written into a fresh file with the tape changed).
struct LinkCase {
    const char* name;
    const char* records;
    std::optional<DocumentLink> link;
};

class KeptLink : public ::testing::TestWithParam<LinkCase> {};

TEST_P(KeptLink, SaysWhetherTheTapeChangedSince) {
    std::string file;
    AppendBaseFile(file, {}, kDocumentSessionVersion);
    for (const char* record = GetParam().records; *record != '\0'; ++record) {
        switch (*record) {
            case 'k':
                AppendOperationRecord(file, {tape::OperationKind::kPressKey,
                                             engine::kNoTapeLine,
                                             engine::KeyNumber{1},
                                             {}});
                break;
            case 's':
                AppendOperationRecord(
                    file, {tape::OperationKind::kSelectLine, engine::kNoTapeLine, 0, {}});
                break;
            case 'A':
                AppendLinkRecord(file, {"/tapes/a.tallivo", true});
                break;
            default:
                AppendLinkRecord(file, {std::string("/tapes/") + *record + ".tallivo", false});
                break;
        }
    }
    const LoadedSession loaded = LoadSession(file);
    ASSERT_EQ(loaded.fault, SessionFault::kNone);
    EXPECT_EQ(loaded.link, GetParam().link);

    // A link torn by a kill is dropped, and what stood before it stands.
    const LoadedSession torn = LoadSession(std::string_view(file).substr(0, file.size() - 1));
    ASSERT_EQ(torn.fault, SessionFault::kNone);
    EXPECT_TRUE(torn.tornTail);
}

const DocumentLink kSavedA{"/tapes/a.tallivo", false};
const DocumentLink kChangedA{"/tapes/a.tallivo", true};

INSTANTIATE_TEST_SUITE_P(
    Table, KeptLink,
    ::testing::Values(LinkCase{"none", "kk", std::nullopt}, LinkCase{"saved", "ka", kSavedA},
                      LinkCase{"changed_after", "kak", kChangedA},
                      LinkCase{"selection_only_after", "kass", kSavedA},
                      LinkCase{"saved_again", "kakka", kSavedA},
                      LinkCase{"another_file", "kakb", DocumentLink{"/tapes/b.tallivo", false}},
                      LinkCase{"fresh_file_of_a_changed_tape", "kAs", kChangedA},
                      LinkCase{"untitled", "ka-", DocumentLink{"/tapes/-.tallivo", false}}),
    [](const auto& tested) { return std::string(tested.param.name); });

// A version 2 reader's file holds no version 3 record: one makes it corrupt.
TEST(KeptLinkFile, IsNoPartOfVersionTwo) {
    std::string file;
    AppendBaseFile(file, {});
    AppendLinkRecord(file, kSavedA);
    EXPECT_EQ(LoadSession(file).fault, SessionFault::kCorrupt);
}

class KeeperLinkTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("kept_document_" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        keeper_.SetPath((folder_ / "session").string());
        ASSERT_EQ(keeper_.TakeLock().reason, KeeperReason::kNone);
    }
    void TearDown() override {
        keeper_.TurnOff();
        keeper_.ReleaseLock();
        std::filesystem::remove_all(folder_);
    }
    std::string Stored() const { return ReadSessionFile((folder_ / "session").string()).bytes; }
    void Do(const tape::Operation& operation) { keeper_.OperationDone(operation); }

    std::filesystem::path folder_;
    TapeKeeper keeper_{[] {}};
};

// A tape that never had a document is written exactly as version 2; the first link writes a
// fresh version 3 file from the same base and operations, and then each link is appended.
TEST_F(KeeperLinkTest, WritesVersionThreeOnlyOnceATapeHasADocument) {
    const tape::Operation key{
        tape::OperationKind::kPressKey, engine::kNoTapeLine, engine::KeyNumber{1}, {}};
    const tape::Operation select{tape::OperationKind::kSelectLine, 0, 0, {}};
    const auto base = [] { return FreshBase(RestoredBase()); };
    keeper_.TurnOn(RestoredBase());
    Do(key);
    // New Tape on a tape without a document has nothing to say.
    keeper_.DocumentLinked("", false, base);
    std::string plain;
    AppendBaseFile(plain, RestoredBase());
    AppendOperationRecord(plain, key);
    EXPECT_EQ(Stored(), plain);

    keeper_.DocumentLinked("/tapes/a.tallivo", false, base);
    std::string linked;
    AppendBaseFile(linked, RestoredBase(), kDocumentSessionVersion);
    AppendOperationRecord(linked, key);
    AppendLinkRecord(linked, kSavedA);
    EXPECT_EQ(Stored(), linked);

    Do(select);
    EXPECT_EQ(LoadSession(Stored()).link, kSavedA);
    EXPECT_EQ(keeper_.Link(), kSavedA);
    Do(key);
    EXPECT_EQ(LoadSession(Stored()).link, kChangedA);
    EXPECT_EQ(keeper_.Link(), kChangedA);

    // A fresh file keeps the link and that the tape changed since.
    keeper_.TurnOff();
    keeper_.TurnOn(RestoredBase());
    EXPECT_EQ(LoadSession(Stored()).link, kChangedA);
    keeper_.DocumentLinked("", false, base);
    EXPECT_EQ(LoadSession(Stored()).link, (DocumentLink{"", false}));

    // A save that ended after the tape changed beyond its copy links it changed.
    keeper_.DocumentLinked("/tapes/a.tallivo", true, base);
    EXPECT_EQ(LoadSession(Stored()).link, kChangedA);
    EXPECT_EQ(keeper_.Link(), kChangedA);
}

}  // namespace
}  // namespace tallivo::session
