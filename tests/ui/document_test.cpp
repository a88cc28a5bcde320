// The tape as a document in the window: saved and opened again in a fresh window, brought in
// from a text or CSV file, refused files, whether it changed since, and the recent tapes.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <array>
#include <string>

#include "engine/keys.h"
#include "tape/sheet_of_tape.h"
#include "tapefile/tape_text.h"
#include "tests/ui/panel_snapshot.h"
#include "tests/ui/tape_view_probe.h"
#include "tests/ui/window_fixture.h"
#include "ui/commands/window_actions.h"
#include "ui/commands/window_commands.h"
#include "ui/desktop/outside_close.h"
#include "ui/document/document_texts.h"
#include "ui/document/open_document.h"
#include "ui/face/display_note.h"
#include "ui/settings/recent_tapes.h"
#include "ui/tape/record_controller.h"
#include "ui/tape/tape_view.h"

namespace tallivo::ui::test {
namespace {

// Gives one entry per tape row, so an index in the list is the row's index. A row without a note
// becomes a null QString, which compares equal to an empty one.
QStringList Notes(const MainWindow& window) {
    QStringList notes;
    const tape::TapeModel& tape = window.Record().Tape();
    for (engine::TapeIndex row = 0; row < tape.Size(); ++row) {
        const std::string* note = tape.Note(row);
        notes.append(note != nullptr ? QString::fromStdString(*note) : QString());
    }
    return notes;
}

// A failed check in here returns from this helper alone, so the calling test runs on, though it is
// already marked as failed. The file is closed, and its bytes flushed, when `file` goes out of
// scope, before the caller opens the path.
void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// `dialog` must be a QMessageBox, or the reference cast throws, and the box must have `button`,
// since QMessageBox::button() gives null for one it lacks. The click ends the box just as a user's
// click would.
void Press(QWidget& dialog, QMessageBox::StandardButton button) {
    auto& box = dynamic_cast<QMessageBox&>(dialog);
    box.button(button)->click();
}

// Gives the window's own action, so a test runs the same command as the menu. A disabled action
// ignores trigger(), and the test then sees no effect.
QAction& Act(const MainWindow& window, Command command) {
    return window.Commands().Actions()[command];
}

}  // namespace

// Qt Test runs the private slots in the order declared here and calls each `_data` slot first to
// make the rows for the test of the same name. Save(), Open(), SetNote(), EditAmount() and
// AppendItems() return an optional that is empty on success, hence the many negated checks.
// Members such as savedLines_ and printed_ come from WindowFixture. Several tests count on an
// empty list of recent tapes at their start, whatever an earlier test saved.
class DocumentTest final : public WindowFixture {
    Q_OBJECT
  private Q_SLOTS:
    void SavedTapeOpensTheSameInAFreshWindow();
    void ChangedSinceSavedFollowsTheRecord();
    void RefusedFileLeavesTheTapeShown_data();
    void RefusedFileLeavesTheTapeShown();
    void TextAndCsvComeInAsANewUntitledTape();
    void AppendedItemsAreOneUndoStep();
    void RecentTapesKeepTheLastEight();
    void EveryDocumentTextIsTranslated();
    void TitleFollowsTheDocument();
    void UnsavedChangesAsk_data();
    void UnsavedChangesAsk();
    void UntitledOrKeptTapeNeverAsks();
    void SaveTapeOnAnUntitledTapeAsksAName();
    void ExportDoesNotBecomeTheDocument();
    void FailedSaveKeepsTheTapeUnsaved();
    void SaveOnItsThreadKeepsLaterChanges();
    void MissingRecentTapeIsSaidAndTakenOff();
    void PasteAmountsIsOneUndoStep();
    void PasteAmountsNamesTheFirstBadLine();
    void CloseFromOutsideNeverAsks_data();
    void CloseFromOutsideNeverAsks();
};

// Prepares a tape with a note, a corrected amount and a selected line, saves it, and compares a
// second window that knows it from the file alone.
void DocumentTest::SavedTapeOpensTheSameInAFreshWindow() {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("road.tallivo"));
    const auto window = OpenWindow();
    QVERIFY(Activate(*window));
    Type(*window, "12+3-m5*2=");
    QVERIFY(!window->Controller().SetNote(0, "fuel").has_value());
    // Rows count from 0, so this corrects the 3 of "3-" to 4, while the note above belongs to the
    // 12.
    QVERIFY(!window->Controller().EditAmount(1, "4", engine::NumberMarks{}).has_value());
    window->Controller().SelectLine(1);

    QCOMPARE(window->Document().Save(path), std::optional<QString>());
    QCOMPARE(window->Document().Path(), path);
    QVERIFY(!window->Document().Modified());

    const auto fresh = OpenWindow();
    QCOMPARE(fresh->Document().Open(path), std::optional<QString>());
    QCOMPARE(TapeLines(*fresh->Controls().tape), TapeLines(*window->Controls().tape));
    QCOMPARE(Notes(*fresh), Notes(*window));
    QCOMPARE(Snapshot(*fresh), Snapshot(*window));
    // Row 1 is the one corrected before the save, and it has to carry its mark in the fresh window
    // too.
    QCOMPARE(fresh->Record().Tape().Mark(1) != nullptr, true);
    // The selection is part of the file as well: row 1 was selected before the save.
    QCOMPARE(fresh->Controls().tape->Selected(), 1);
    QCOMPARE(fresh->Document().Path(), path);
    // Opening replaces the whole record, yet that must not count as a change by the user.
    QVERIFY(!fresh->Document().Modified());
    // Opened, it is still correctable.
    QVERIFY(!fresh->Controller().EditAmount(0, "10", engine::NumberMarks{}).has_value());
}

// Goes through the actions that do and do not make the document modified, returning to an
// unmodified state by Open() or Save() between them so that each check stands for one cause.
void DocumentTest::ChangedSinceSavedFollowsTheRecord() {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("a.tallivo"));
    const auto window = OpenWindow();
    QVERIFY(Activate(*window));
    Type(*window, "1+2+");
    QVERIFY(!window->Document().Save(path).has_value());

    window->Controller().SelectLine(0);
    // The selection is written to the file, as SavedTapeOpensTheSameInAFreshWindow() shows, but
    // moving it alone leaves the document unmodified.
    QVERIFY2(!window->Document().Modified(), "a move of the selection is no change");
    Type(*window, "p");
    QCOMPARE(printed_, 1);
    QVERIFY2(!window->Document().Modified(), "printing is no change");
    // Picks a setting that differs from the present one, so the next call is a real change: 2
    // gives 3, and every other value gives 2.
    const std::int16_t decimals = window->Record().Registers().intDP == 2 ? 3 : 2;
    window->Controller().SetDecimals(decimals);
    QVERIFY(window->Document().Modified());

    // Called on the document itself, Open() drops the unsaved decimal setting without a question;
    // no answer to a dialog is arranged here.
    QVERIFY(!window->Document().Open(path).has_value());
    QVERIFY(!window->Document().Modified());
    QVERIFY(!window->Controller().SetNote(0, "x").has_value());
    QVERIFY(window->Document().Modified());
    QVERIFY(!window->Document().Save(path).has_value());
    QVERIFY(!window->Document().Modified());
    Type(*window, "5+");
    QVERIFY(!window->Document().Save(path).has_value());
    // Undo steps back to an earlier tape, but the file already holds the "5+", so the record now
    // differs from what was saved and counts as modified.
    QVERIFY(window->Controller().Undo());
    QVERIFY(window->Document().Modified());

    // Read before New(), because a new tape empties the rows but has to keep the decimal setting
    // in use.
    const std::int16_t shown = window->Record().Registers().intDP;
    window->Document().New();
    QVERIFY(window->Document().Path().isEmpty());
    QVERIFY(!window->Document().Modified());
    QCOMPARE(window->Record().Tape().Size(), 0);
    QCOMPARE(window->Record().Registers().intDP, shown);
}

// Each row names a file, its content and a piece of the English refusal that must appear in the
// message. Two contents are special: a null array makes no file, and "/" makes a folder of that
// name.
void DocumentTest::RefusedFileLeavesTheTapeShown_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");  // none: the file is not there
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing") << "gone.tallivo" << QByteArray() << "does not exist";
    // QByteArray("") is empty but not null, so unlike the row above it does create a file, of zero
    // bytes.
    QTest::newRow("empty") << "empty.tallivo" << QByteArray("") << "empty";
    QTest::newRow("not a tape") << "other.tallivo" << QByteArray("hello\n") << "not a saved tape";
    QTest::newRow("cut short") << "cut.tallivo" << QByteArray("Tallivo tape 1\n") << "cut short";
    // Lines are counted from 1 in the message: 12 and 3 are good amounts, and "abc" is the third
    // line.
    QTest::newRow("text with a word") << "list.txt" << QByteArray("12\n3\nabc\n") << "Line 3";
    QTest::newRow("csv unclosed") << "list.csv" << QByteArray("12\n\"3\n") << "CSV";
    QTest::newRow("a folder") << "folder.tallivo" << QByteArray("/") << "not a file";
}

// A refusal has to come before anything is replaced: the window's snapshot, the missing document
// path and the list of recent tapes must all be as they were before Open().
void DocumentTest::RefusedFileLeavesTheTapeShown() {
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    QTemporaryDir folder;
    const QString path = folder.filePath(name);
    // The folder mark is tested first, as it is not null and would otherwise be written out as the
    // content of a file.
    if (bytes == "/") {
        QVERIFY(QDir(folder.path()).mkdir(name));
    } else if (!bytes.isNull()) {
        WriteFile(path, bytes);
    }
    const auto window = OpenWindow();
    QVERIFY(Activate(*window));
    Type(*window, "12+3+");
    const QString before = Snapshot(*window);

    const std::optional<QString> refusal = window->Document().Open(path);

    QVERIFY(refusal.has_value());
    QVERIFY2(refusal->contains(reason), qPrintable(*refusal));
    QCOMPARE(Snapshot(*window), before);
    QVERIFY(window->Document().Path().isEmpty());
    // Nothing in this test was saved, so an entry here could come from the refused path alone.
    QVERIFY(LoadRecentTapes().isEmpty());
}

// Brings the same two amounts in by two routes, a CSV made from a real tape and a text file
// written by hand, and expects the same tape lines from both.
void DocumentTest::TextAndCsvComeInAsANewUntitledTape() {
    QTemporaryDir folder;
    const auto window = OpenWindow();
    QVERIFY(Activate(*window));
    Type(*window, "12+3-");
    QVERIFY(!window->Controller().SetNote(1, "refund").has_value());
    const QString csv = folder.filePath(QStringLiteral("road.csv"));
    WriteFile(csv, QByteArray::fromStdString(
                       tapefile::TapeCsv(tape::SheetOf(window->Controller().Tape()))));
    const QString text = folder.filePath(QStringLiteral("road.txt"));
    // The heading "Amount" must be passed over, and "-3" must give the same tape line as the typed
    // "3-".
    WriteFile(text, "Amount\n12\n-3\n");

    for (const QString& path : {csv, text}) {
        const auto fresh = OpenWindow();
        // Gives the fresh window a document path first. Without it the check that the path is
        // empty after Open() would hold even if Open() left the path alone.
        QVERIFY(!fresh->Document().Save(folder.filePath(QStringLiteral("x.tallivo"))));
        QCOMPARE(fresh->Document().Open(path), std::optional<QString>());
        QVERIFY(fresh->Document().Path().isEmpty());
        const QStringList lines = TapeLines(*fresh->Controls().tape);
        // Compares the first two lines, those of 12 and 3.
        QCOMPARE(lines.mid(0, 2), TapeLines(*window->Controls().tape).mid(0, 2));
        // The plain text file holds amounts alone, so the note "refund" can come back through the
        // CSV only.
        if (path == csv) {
            QCOMPARE(Notes(*fresh), Notes(*window));
        }
    }
}

// Appending several items has to reach listeners as one change and go away with one undo, not item
// by item.
void DocumentTest::AppendedItemsAreOneUndoStep() {
    const auto window = OpenWindow();
    QVERIFY(Activate(*window));
    Type(*window, "5+");
    const QStringList before = TapeLines(*window->Controls().tape);
    int heard = 0;
    // Connected after "5+" was typed, so that key entry is not counted; other kinds of change add
    // 0.
    connect(&window->Controller(), &RecordController::Changed, this,
            [&heard](const RecordChange& change) {
                heard += change.kind == RecordChange::Kind::kAppend ? 1 : 0;
            });
    const std::array amounts{engine::PastedAmount{1, "1"}, engine::PastedAmount{-2, "-2"},
                             engine::PastedAmount{3, "3"}};
    QVERIFY(!window->Controller().AppendItems(amounts).has_value());
    QCOMPARE(heard, 1);
    QCOMPARE(TapeLines(*window->Controls().tape).size(), before.size() + 3);
    // One call takes back all three rows, leaving the line of the typed 5.
    QVERIFY(window->Controller().Undo());
    QCOMPARE(TapeLines(*window->Controls().tape), before);
}

// Saves two tapes more than the list can hold. With a limit of eight, files 0 to 9 are saved, the
// list keeps 9 down to 2, and files 0 and 1 drop out.
void DocumentTest::RecentTapesKeepTheLastEight() {
    QTemporaryDir folder;
    const auto window = OpenWindow();
    QStringList paths;
    for (int file = 0; file < kMaxRecentTapes + 2; ++file) {
        // Prepending keeps the newest path in front, the order LoadRecentTapes() is compared with.
        paths.prepend(folder.filePath(QStringLiteral("%1.tallivo").arg(file)));
        QVERIFY(!window->Document().Save(paths.front()).has_value());
    }
    QCOMPARE(LoadRecentTapes(), paths.mid(0, kMaxRecentTapes));
    // Opened again, a tape comes first once.
    QVERIFY(!window->Document().Open(paths.at(3)).has_value());
    QCOMPARE(LoadRecentTapes().front(), paths.at(3));
    // Opening a listed tape moves its entry instead of adding a second one, so the length below
    // stays at the limit.
    QCOMPARE(LoadRecentTapes().count(paths.at(3)), 1);
    QCOMPARE(LoadRecentTapes().size(), kMaxRecentTapes);
    RemoveRecentTape(paths.at(3));
    QVERIFY(!LoadRecentTapes().contains(paths.at(3)));
}

void DocumentTest::EveryDocumentTextIsTranslated() {
    QVERIFY(TranslatesEveryDocumentText());
}

void DocumentTest::TitleFollowsTheDocument() {
    QTemporaryDir folder;
    const auto window = OpenWindow();
    QVERIFY(Activate(*window));
    QCOMPARE(window->windowTitle(), QStringLiteral("Tallivo"));
    Type(*window, "1+");
    // An untitled tape with items is not shown as modified; the mark belongs to a tape that has a
    // file.
    QVERIFY(!window->isWindowModified());

    QVERIFY(!window->Document().Save(folder.filePath(QStringLiteral("road.tallivo"))));
    // "[*]" is Qt's placeholder for the modified mark. windowTitle() returns it as written,
    // whether or not the window is modified, so the state is checked through isWindowModified().
    QCOMPARE(window->windowTitle(), QStringLiteral("road.tallivo[*] \u2013 Tallivo"));
    QVERIFY(!window->isWindowModified());
    Type(*window, "2+");
    QVERIFY(window->isWindowModified());

    // The answer has to be arranged before the command is triggered, because the lines right after
    // trigger() already check the outcome.
    AnswerDialog(QStringLiteral("unsavedTapePrompt"),
                 [](QWidget& box) { Press(box, QMessageBox::Discard); });
    Act(*window, Command::kNewTape).trigger();
    QCOMPARE(window->windowTitle(), QStringLiteral("Tallivo"));
    QVERIFY(!window->isWindowModified());
}

// What each answer does when the open tape has unsaved changes: Save writes it first, Discard
// goes on without, Cancel leaves all as it was.
void DocumentTest::UnsavedChangesAsk_data() {
    QTest::addColumn<QString>("command");  // "new", "open" or "close"
    QTest::addColumn<int>("answer");
    // Whether the command is carried out: the tape is replaced, or the window closes.
    QTest::addColumn<bool>("goesOn");
    // Whether the tape's own file holds the last change afterwards.
    QTest::addColumn<bool>("saved");
    for (const char* command : {"new", "open", "close"}) {
        QTest::addRow("%s save", command) << command << int(QMessageBox::Save) << true << true;
        QTest::addRow("%s discard", command)
            << command << int(QMessageBox::Discard) << true << false;
        QTest::addRow("%s cancel", command)
            << command << int(QMessageBox::Cancel) << false << false;
    }
}

// Makes three states that can be told apart: b.tallivo has the 7, a.tallivo has 7 and 1, and the
// tape shown has 7, 1 and an unsaved 2. The last Save() before the change makes a.tallivo the open
// document.
void DocumentTest::UnsavedChangesAsk() {
    QFETCH(QString, command);
    QFETCH(int, answer);
    QFETCH(bool, goesOn);
    QFETCH(bool, saved);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("a.tallivo"));
    const QString other = folder.filePath(QStringLiteral("b.tallivo"));
    const auto window = OpenWindow();
    QVERIFY(Activate(*window));
    Type(*window, "7+");
    QVERIFY(!window->Document().Save(other).has_value());
    Type(*window, "1+");
    QVERIFY(!window->Document().Save(path).has_value());
    Type(*window, "2+");
    const QStringList changed = TapeLines(*window->Controls().tape);

    AnswerDialog(QStringLiteral("unsavedTapePrompt"), [answer](QWidget& box) {
        Press(box, static_cast<QMessageBox::StandardButton>(answer));
    });
    bool closed = false;
    if (command == QLatin1String("new")) {
        Act(*window, Command::kNewTape).trigger();
    } else if (command == QLatin1String("open")) {
        // Goes through the window, which asks about unsaved changes first, unlike a direct call of
        // Document().Open().
        window->OpenFile(other);
    } else {
        closed = window->close();
    }

    // For "new" and "open", going on shows as different tape lines: none, or the lone 7 of
    // b.tallivo. For "close" the tape says nothing, so the result of close() is used instead.
    const bool replaced = TapeLines(*window->Controls().tape) != changed;
    QCOMPARE(command == QLatin1String("close") ? closed : replaced, goesOn);
    const auto reread = OpenWindow();
    QVERIFY(!reread->Document().Open(path).has_value());
    // Reads the file back in another window: it equals the changed tape of three items after Save,
    // and still has two after Discard or Cancel.
    QCOMPARE(TapeLines(*reread->Controls().tape) == changed, saved);
}

// Covers the two cases where changes are given up or kept without a question: a tape without a
// file, and a tape that the user has chosen to keep. No answer is arranged for a dialog in either.
void DocumentTest::UntitledOrKeptTapeNeverAsks() {
    QTemporaryDir folder;
    const auto window = OpenWindow();
    QVERIFY(Activate(*window));
    Type(*window, "1+");
    Act(*window, Command::kNewTape).trigger();
    QCOMPARE(window->Record().Tape().Size(), 0);

    QVERIFY(!window->Document().Save(folder.filePath(QStringLiteral("a.tallivo"))));
    Type(*window, "2+");
    // The "2+" is not in a.tallivo, so without this setting the close below would ask, as in
    // UnsavedChangesAsk().
    window->KeepTapeAction()->trigger();
    QVERIFY(window->KeepTapeAction()->isChecked());
    QVERIFY(window->close());
}

void DocumentTest::SaveTapeOnAnUntitledTapeAsksAName() {
    QTemporaryDir folder;
    // The path that the fixture gives when the window asks for a name.
    saveAsDocument_ = folder.filePath(QStringLiteral("named.tallivo"));
    const auto window = OpenWindow();
    QVERIFY(Activate(*window));
    Type(*window, "1+");
    QTest::keyClick(window->windowHandle(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(savedLines_.size(), 1);
    QCOMPARE(window->Document().Path(), saveAsDocument_);
    // Saved again in place, without asking.
    Type(*window, "2+");
    QTest::keyClick(window->windowHandle(), Qt::Key_S, Qt::ControlModifier);
    // The first save added an entry to savedLines_; a count still at 1 shows that the second one
    // went to the known path without asking.
    QCOMPARE(savedLines_.size(), 1);
    // A save in place runs on its own thread, so the document stops being modified only when the
    // event loop takes in the result. QTRY_VERIFY keeps that loop running while it waits.
    QTRY_VERIFY(!window->Document().Modified());
    QVERIFY(saveFailures_.isEmpty());
}

// Ctrl+Shift+S writes the tape out, as the entry in savedLines_ shows, but the tape stays
// untitled, so a later save would still have no path of its own.
void DocumentTest::ExportDoesNotBecomeTheDocument() {
    const auto window = OpenWindow();
    QVERIFY(Activate(*window));
    Type(*window, "1+");
    QTest::keyClick(window->windowHandle(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(savedLines_.size(), 1);
    QVERIFY(window->Document().Path().isEmpty());
    QCOMPARE(window->windowTitle(), QStringLiteral("Tallivo"));
}

// Saves once while the folder exists, so the document has a path, then deletes the folder to make
// the save in place fail.
void DocumentTest::FailedSaveKeepsTheTapeUnsaved() {
    QTemporaryDir folder;
    const QString inner = folder.filePath(QStringLiteral("gone"));
    QVERIFY(QDir().mkpath(inner));
    const auto window = OpenWindow();
    QVERIFY(Activate(*window));
    Type(*window, "1+");
    QVERIFY(!window->Document().Save(inner + QStringLiteral("/a.tallivo")).has_value());
    Type(*window, "2+");
    QVERIFY(QDir(inner).removeRecursively());
    QString said;
    AnswerDialog(QStringLiteral("documentFault"), [&said](QWidget& box) {
        said = dynamic_cast<QMessageBox&>(box).text();
        Press(box, QMessageBox::Ok);
    });
    Act(*window, Command::kSaveTape).trigger();
    // The failure is reported after trigger() has returned, so the test waits for the box; `said`
    // stays empty until it appears.
    QTRY_VERIFY(!said.isEmpty());
    QVERIFY2(said.contains(QStringLiteral("does not exist")), qPrintable(said));
    QVERIFY(window->Document().Modified());
    QVERIFY(window->isWindowModified());
    QCOMPARE(window->Record().Tape().Size(), 2);
}

// Follows one file through saves that run beside the window: with a change made meanwhile, without
// one, with the window closing, with the window destroyed, and with a failure. The number of rows
// read back tells which copy of the tape was written.
void DocumentTest::SaveOnItsThreadKeepsLaterChanges() {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("a.tallivo"));
    const auto window = OpenWindow();
    QVERIFY(Activate(*window));
    Type(*window, "1+");
    // A preset text, so that the empty string expected further down proves SaveEnded was sent and
    // carried no failure.
    QString failure = QStringLiteral("not told");
    connect(&window->Document(), &OpenDocument::SaveEnded, this,
            [&failure](const QString& /*path*/, const QString& said) { failure = said; });

    // A change made after the copy was taken: the file has the tape before it, and the tape
    // stays modified.
    window->Document().StartSave(path);
    // The event loop has not run since StartSave(), so the save still counts as running here even
    // if its thread is already done.
    QVERIFY(window->Document().Saving());
    Type(*window, "2+");
    // The result must be taken in before this returns: the checks below read the signal's text,
    // the path and the recent tapes without another turn of the event loop.
    window->Document().WaitForSaves();
    QVERIFY(!window->Document().Saving());
    QCOMPARE(failure, QString());
    QCOMPARE(window->Document().Path(), path);
    QCOMPARE(LoadRecentTapes().value(0), path);
    // The file has the 1, the tape has 1 and 2.
    QVERIFY(window->Document().Modified());
    QVERIFY(window->isWindowModified());
    {
        const auto fresh = OpenWindow();
        QCOMPARE(fresh->Document().Open(path), std::optional<QString>());
        QCOMPARE(fresh->Record().Tape().Size(), 1);
    }

    // Nothing changed meanwhile: saved, and no longer modified once the event loop hears it.
    window->Document().StartSave(path);
    QTRY_VERIFY(!window->Document().Saving());
    QVERIFY(!window->Document().Modified());

    // Closing waits for the save running; a window gone while one runs leaves the whole file.
    Type(*window, "3+");
    window->Document().StartSave(path);
    // No answer to a question is arranged: the save under way covers the "3+", so the close has
    // nothing to ask about.
    QVERIFY(window->close());
    QVERIFY(!window->Document().Modified());
    {
        auto gone = OpenWindow();
        QCOMPARE(gone->Document().Open(path), std::optional<QString>());
        QVERIFY(Activate(*gone));
        Type(*gone, "4+");
        // The window is destroyed at the end of this block, with the save just started.
        gone->Document().StartSave(path);
    }
    const auto fresh = OpenWindow();
    QCOMPARE(fresh->Document().Open(path), std::optional<QString>());
    // The rows are 1, 2, 3 and the 4 typed in the window that is gone, so its last save reached
    // the file whole.
    QCOMPARE(fresh->Record().Tape().Size(), 4);

    // A failure is told, and the tape stays modified.
    QVERIFY(Activate(*fresh));
    Type(*fresh, "5+");
    // The folder "gone" was not created, so this save cannot succeed.
    fresh->Document().StartSave(folder.filePath(QStringLiteral("gone/a.tallivo")));
    // Connecting after the start loses nothing, as the outcome is told once the event loop runs,
    // in the wait below.
    connect(&fresh->Document(), &OpenDocument::SaveEnded, this,
            [&failure](const QString& /*path*/, const QString& said) { failure = said; });
    QString said;
    AnswerDialog(QStringLiteral("documentFault"), [&said](QWidget& box) {
        said = dynamic_cast<QMessageBox&>(box).text();
        Press(box, QMessageBox::Ok);
    });
    QTRY_VERIFY(!fresh->Document().Saving());
    QVERIFY(!failure.isEmpty());
    // The box may say more than the bare reason, so the reason has to be contained in it, not
    // equal to it.
    QVERIFY2(said.contains(failure), qPrintable(said));
    QVERIFY(fresh->Document().Modified());
    // The path that failed must not enter the list; the tape opened before stays first.
    QCOMPARE(LoadRecentTapes().value(0), path);
}

void DocumentTest::MissingRecentTapeIsSaidAndTakenOff() {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("a.tallivo"));
    const auto window = OpenWindow();
    QVERIFY(!window->Document().Save(path).has_value());
    QVERIFY(QFile::remove(path));
    QMenu& recent = window->Commands().Actions().RecentMenu();
    // The menu is filled when it is about to show. Sending the signal by hand fills it without
    // opening a popup that would wait for the user.
    Q_EMIT recent.aboutToShow();
    QCOMPARE(recent.actions().size(), 1);
    QString said;
    AnswerDialog(QStringLiteral("documentFault"), [&said](QWidget& box) {
        said = dynamic_cast<QMessageBox&>(box).text();
        Press(box, QMessageBox::Ok);
    });
    // The entry is still there although its file was removed; choosing it has to name the path in
    // the fault box and then drop it from the list.
    recent.actions().constFirst()->trigger();
    QVERIFY2(said.contains(path), qPrintable(said));
    QVERIFY(LoadRecentTapes().isEmpty());
}

// The heading and the blank line are passed over, so the five lines on the clipboard add three
// rows: 1.5, -2 and 3.
void DocumentTest::PasteAmountsIsOneUndoStep() {
    const auto window = OpenWindow();
    QVERIFY(Activate(*window));
    Type(*window, "5+");
    const QStringList before = TapeLines(*window->Controls().tape);
    QGuiApplication::clipboard()->setText(QStringLiteral("Amount\n1.5\n-2\n\n3\n"));
    QTest::keyClick(window->windowHandle(), Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(TapeLines(*window->Controls().tape).size(), before.size() + 3);
    Act(*window, Command::kUndo).trigger();
    QCOMPARE(TapeLines(*window->Controls().tape), before);
}

// One bad line refuses the whole paste: the good amounts 1 and 2 are not added either. The message
// stops at "abc" and does not mention "xyz", and it comes as a note in the window, not as a
// dialog.
void DocumentTest::PasteAmountsNamesTheFirstBadLine() {
    const auto window = OpenWindow();
    QVERIFY(Activate(*window));
    QGuiApplication::clipboard()->setText(QStringLiteral("1\n2\nabc\nxyz\n"));
    Act(*window, Command::kPasteAmounts).trigger();
    QCOMPARE(window->Record().Tape().Size(), 0);
    QVERIFY(window->Commands().Note().isVisible());
    QCOMPARE(window->Commands().Note().text(), QStringLiteral("Line 3 is not an amount: abc"));
}

// A close from outside the program (a signal, the window destroyed by another client) asks
// nothing and waits for nobody: the open document's unsaved changes go to its file, also when
// the user's own close was asking about them as the request came.  The user's own close still
// asks (UnsavedChangesAsk).
void DocumentTest::CloseFromOutsideNeverAsks_data() {
    QTest::addColumn<bool>("whileAsking");
    QTest::addColumn<bool>("kept");
    QTest::newRow("unsaved document") << false << false;
    QTest::newRow("while the user's close asks") << true << false;
    QTest::newRow("kept tape") << false << true;
}

void DocumentTest::CloseFromOutsideNeverAsks() {
    QFETCH(bool, whileAsking);
    QFETCH(bool, kept);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("a.tallivo"));
    const auto window = OpenWindow();
    QVERIFY(Activate(*window));
    Type(*window, "1+");
    QVERIFY(!window->Document().Save(path).has_value());
    // Set after the first save, so a.tallivo holds the 1, and the "2+" typed next is a change to a
    // kept tape.
    if (kept) {
        window->KeepTapeAction()->trigger();
    }
    Type(*window, "2+");
    const QStringList changed = TapeLines(*window->Controls().tape);

    // Any question that shows is counted; the close from outside comes while it is open.
    int asked = 0;
    QTimer watch;
    // The timer also fires inside the message box's own event loop. That is how the close from
    // outside can arrive while the user's close() is still waiting for an answer.
    connect(&watch, &QTimer::timeout, window.get(), [&asked, &window] {
        for (QWidget* shown : QApplication::topLevelWidgets()) {
            if (qobject_cast<QMessageBox*>(shown) != nullptr && shown->isVisible()) {
                ++asked;
                CloseFromOutside(*window);
                // The question has to be gone by the time CloseFromOutside() returns. A failure
                // here leaves this lambda, not the test.
                QVERIFY(!shown->isVisible());
            }
        }
    });
    watch.start(10);
    // In the program's own event loop, which the close from outside ends.
    QTimer::singleShot(0, window.get(), [&window, whileAsking] {
        if (whileAsking) {
            // Does not return until the question is gone, which here is the work of the timer
            // above, as nobody presses a button.
            window->close();
        } else {
            CloseFromOutside(*window);
        }
    });
    // The single-shot timer fires once this loop runs. A close that did not end the loop would
    // leave the test waiting here instead of failing a check.
    QCOMPARE(QCoreApplication::exec(), 0);
    // With the user's close the question shows once; a count of 2 would mean that it stayed or
    // came back after the close from outside.
    QCOMPARE(asked, whileAsking ? 1 : 0);
    QVERIFY(!window->isVisible());

    const auto reread = OpenWindow();
    QVERIFY(!reread->Document().Open(path).has_value());
    // The file has both items, except for the kept tape, whose file still has the 1 alone.
    QCOMPARE(TapeLines(*reread->Controls().tape) == changed, !kept);
}

}  // namespace tallivo::ui::test

// Makes the application object and runs the slots. The .moc file has to be included below because
// a class with Q_OBJECT is defined in this source file, not in a header.
QTEST_MAIN(tallivo::ui::test::DocumentTest)
#include "document_test.moc"
