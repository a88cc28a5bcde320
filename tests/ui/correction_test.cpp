// Correcting the tape through the window: the editor over a line's amount, the commands of the
// context menu with their shortcuts, and Undo and Redo of corrections and of ordinary keys.

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QScopeGuard>
#include <QTest>
#include <functional>
#include <string_view>

#include "tests/ui/panel_snapshot.h"
#include "tests/ui/tape_view_probe.h"
#include "tests/ui/window_fixture.h"
#include "ui/commands/context_menu.h"
#include "ui/commands/window_actions.h"
#include "ui/commands/window_commands.h"
#include "ui/edit/amount_editor.h"
#include "ui/edit/correction_commands.h"
#include "ui/face/display_note.h"
#include "ui/tape/tape_view.h"

namespace tallivo::ui::test {
namespace {

// "12+3-g" in Float: + 12, - 3, the separator, GT 9 and an empty line.
constexpr std::string_view kWork = "12+3-g";
// Rows of the tape after kWork, counted from 0. The empty line is the last, so work typed after
// kWork starts at kEmptyLine + 1, which is row 5.
constexpr int kPlusLine = 0;
constexpr int kMinusLine = 1;
constexpr int kSeparatorLine = 2;
constexpr int kTotalLine = 3;
constexpr int kEmptyLine = 4;

// Goes through the platform window, so Qt resolves shortcuts and the focus as for a real key. The
// press reaches whatever has the focus: the tape, or the editor once it is open.
void Press(MainWindow& window, QKeyCombination keys) {
    QTest::keyClick(window.windowHandle(), keys.key(), keys.keyboardModifiers());
}

QAction& Action(const MainWindow& window, Command command) {
    return window.Commands().Actions()[command];
}

const AmountEditor& Editor(const MainWindow& window) {
    return window.Corrections().Editor();
}

TapeView& Tape(const MainWindow& window) {
    return *window.Controls().tape;
}

// Selects `row` with the arrow keys from the last line, as a user would.
void SelectWithKeys(MainWindow& window, int row) {
    Tape(window).setFocus();
    Press(window, Qt::Key_End);
    // End has moved to the last line, so the way to the row is upwards: from row 4 to row 1 takes
    // three presses. A row below the last line, or a selection of -1 for a row of -1, presses
    // nothing.
    for (int at = Tape(window).Selected(); at > row; --at) {
        Press(window, Qt::Key_Up);
    }
    QApplication::processEvents();
}

// The viewport is the part of a scrolling widget that gets the mouse, and the line's rectangle is
// used in its coordinates without mapping.
void DoubleClickLine(const MainWindow& window, int row) {
    QWidget* viewport = Tape(window).viewport();
    QTest::mouseDClick(viewport, Qt::LeftButton, Qt::NoModifier,
                       Tape(window).LineRect(row).center());
}

// A hidden note counts as no note, so a text left over from an earlier one is not taken for an
// answer.
QString NoteText(const MainWindow& window) {
    const DisplayNote& note = window.Commands().Note();
    return note.isVisible() ? note.text() : QString();
}

enum class Opener { kF2, kDoubleClick };

// What the tape holds: the typed work, two lines of an earlier run, or nothing.
enum class Start { kTyped, kRestored, kEmpty };

// One correction as a data row. Where the dialog's name is empty, the command acts at once and the
// answer is not used, so such rows leave both as {}.
struct Correction {
    QKeyCombination keys;
    QString dialog;  // the dialog the command asks in, or empty
    std::function<void(QWidget&)> answer;
};

}  // namespace
}  // namespace tallivo::ui::test

// The macro has to stand outside any namespace, which is why the namespace is closed above and
// opened again below. QtTest needs the declarations before the types can be used as columns.
Q_DECLARE_METATYPE(tallivo::ui::test::Opener)
Q_DECLARE_METATYPE(tallivo::ui::test::Start)
Q_DECLARE_METATYPE(tallivo::ui::test::Correction)

namespace tallivo::ui::test {

// The tests share a pattern: type some work, select a line with the arrow keys, correct it, then
// compare the tape or the whole panel. Where a step must change nothing, some of them also compare
// the undo depth and the number of inputs, because the record could grow without the panel showing
// it. Commands that ask in a dialog have their answer arranged before the key is pressed.
class CorrectionTest final : public WindowFixture {
    Q_OBJECT
  private Q_SLOTS:
    void EditorAppliesAnAmount_data();
    void EditorAppliesAnAmount();
    void EditorShowsTheAmountAsItReadsIt_data();
    void EditorShowsTheAmountAsItReadsIt();
    void EscapeCancels();
    void EditorRefusesWhatCannotChange_data();
    void EditorRefusesWhatCannotChange();
    void RefusedAmountKeepsTheEditorOpen_data();
    void RefusedAmountKeepsTheEditorOpen();
    void TypingInTheEditorNeverPressesKeys();
    void CommandsFollowTheSelectedLine_data();
    void CommandsFollowTheSelectedLine();
    void RightClickPicksTheLineForTheMenu();
    void CorrectionsUndoAndRedo_data();
    void CorrectionsUndoAndRedo();
    void NotesAreOneLineAndEmptyRemoves();
    void NoteDialogCountsAsTheRecord_data();
    void NoteDialogCountsAsTheRecord();
    void UndoTakesBackOrdinaryKeys_data();
    void UndoTakesBackOrdinaryKeys();
};

void CorrectionTest::EditorAppliesAnAmount_data() {
    QTest::addColumn<Opener>("opener");
    QTest::newRow("F2") << Opener::kF2;
    QTest::newRow("double-click") << Opener::kDoubleClick;
}

void CorrectionTest::EditorAppliesAnAmount() {
    QFETCH(Opener, opener);
    const auto window = OpenWindow();
    QVERIFY(Activate(*window));
    Type(*window, kWork);
    SelectWithKeys(*window, kPlusLine);
    if (opener == Opener::kF2) {
        Press(*window, Qt::Key_F2);
    } else {
        DoubleClickLine(*window, kPlusLine);
    }
    QVERIFY(Editor(*window).isVisible());
    QVERIFY(Editor(*window).hasFocus());
    // The editor takes the amount without its operation, 12 out of the + line. It is wholly
    // selected, so the 20 typed next replaces it; without the selection the amount would be a mix
    // of both.
    QCOMPARE(Editor(*window).text(), QStringLiteral("12"));
    QCOMPARE(Editor(*window).selectedText(), QStringLiteral("12"));

    Type(*window, "20");
    Press(*window, Qt::Key_Return);
    QVERIFY(!Editor(*window).isVisible());
    QCOMPARE(Tape(*window).Line(kPlusLine), QStringLiteral(" +   20"));
    // The total is worked out again from the changed line: 20 - 3 is 17.
    QCOMPARE(Tape(*window).Line(kTotalLine), QStringLiteral(" GT   17"));
    QCOMPARE(Tape(*window).Selected(), kPlusLine);
    // With the focus back on the tape, the next keys go to the calculator again and not to a
    // closed editor.
    QVERIFY(Tape(*window).hasFocus());
}

// The editor's text is read with the locale's marks, so it shows the amount with them:
// applied unchanged, it is the same amount.
void CorrectionTest::EditorShowsTheAmountAsItReadsIt_data() {
    QTest::addColumn<QByteArray>("locale");
    QTest::addColumn<QString>("shown");
    QTest::newRow("point") << QByteArray("C") << QStringLiteral("1.234");
    QTest::newRow("comma") << QByteArray("de_DE.UTF-8") << QStringLiteral("1,234");
}

void CorrectionTest::EditorShowsTheAmountAsItReadsIt() {
    QFETCH(QByteArray, locale);
    QFETCH(QString, shown);
    UseLocale(locale);
    // Amounts are read as a paste is, with the marks of Qt's default locale, which the
    // program takes from the environment once at its start.
    const QLocale before;
    QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
    // A failed check leaves the function early, so the old default is put back by the guard;
    // otherwise the later tests would run with the German marks.
    const auto restore = qScopeGuard([&before] { QLocale::setDefault(before); });
    const auto window = OpenWindow();
    QVERIFY(Activate(*window));
    Type(*window, "1.234+g");
    const QStringList typed = TapeLines(Tape(*window));
    SelectWithKeys(*window, kPlusLine);
    Press(*window, Qt::Key_F2);
    // The point typed on the panel comes back as the locale's own mark. Shown as 1.234 under
    // de_DE, the amount would be read with the point as a grouping mark, and Return would turn it
    // into 1234.
    QCOMPARE(Editor(*window).text(), shown);
    Press(*window, Qt::Key_Return);
    QVERIFY(!Editor(*window).isVisible());
    QCOMPARE(TapeLines(Tape(*window)), typed);
}

void CorrectionTest::EscapeCancels() {
    const auto window = OpenWindow();
    QVERIFY(Activate(*window));
    Type(*window, kWork);
    SelectWithKeys(*window, kMinusLine);
    const QString before = Snapshot(*window);
    // Taken before the editor opens: opening it, typing in it and leaving it with Escape must add
    // neither an undo step nor an input.
    const std::size_t undoDepth = window->Record().UndoDepth();
    const std::size_t inputs = window->Record().Inputs().Size();
    Press(*window, Qt::Key_F2);
    QVERIFY(Editor(*window).isVisible());
    Type(*window, "99");
    Press(*window, Qt::Key_Escape);
    QVERIFY(!Editor(*window).isVisible());
    QCOMPARE(Snapshot(*window), before);
    QCOMPARE(window->Record().UndoDepth(), undoDepth);
    QCOMPARE(window->Record().Inputs().Size(), inputs);
}

void CorrectionTest::EditorRefusesWhatCannotChange_data() {
    QTest::addColumn<Start>("start");
    QTest::addColumn<int>("row");
    QTest::addColumn<Opener>("opener");
    QTest::newRow("separator, F2") << Start::kTyped << kSeparatorLine << Opener::kF2;
    QTest::newRow("grand total, F2") << Start::kTyped << kTotalLine << Opener::kF2;
    QTest::newRow("grand total, double-click")
        << Start::kTyped << kTotalLine << Opener::kDoubleClick;
    QTest::newRow("empty line, double-click")
        << Start::kTyped << kEmptyLine << Opener::kDoubleClick;
    // The lines of an earlier run come in as finished texts through StartFrom. The row after this
    // one leaves the tape empty, so it has no line to select or to double-click and uses F2.
    QTest::newRow("line of an earlier run") << Start::kRestored << 0 << Opener::kF2;
    QTest::newRow("no line selected") << Start::kEmpty << -1 << Opener::kF2;
}

void CorrectionTest::EditorRefusesWhatCannotChange() {
    QFETCH(Start, start);
    QFETCH(int, row);
    QFETCH(Opener, opener);
    const auto window = OpenWindow();
    QVERIFY(Activate(*window));
    if (start == Start::kRestored) {
        tape::BaseState earlier;
        earlier.tape = {" +   5.00", " +   6.00"};
        window->StartFrom(earlier);
    } else if (start == Start::kTyped) {
        Type(*window, kWork);
    }
    SelectWithKeys(*window, row);
    // Qt does not run a disabled action by its shortcut, so F2 has to be answered by another
    // route: the user gets a note that says something, the editor stays closed and the panel stays
    // as it was.
    QVERIFY(!Action(*window, Command::kEditAmount).isEnabled());
    const QString before = Snapshot(*window);
    if (opener == Opener::kF2) {
        Press(*window, Qt::Key_F2);
    } else {
        DoubleClickLine(*window, row);
    }
    QVERIFY(!Editor(*window).isVisible());
    QVERIFY(!NoteText(*window).isEmpty());
    QCOMPARE(Snapshot(*window), before);
}

void CorrectionTest::RefusedAmountKeepsTheEditorOpen_data() {
    QTest::addColumn<QKeyCombination>("clear");  // what empties the selected amount first
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("note");
    // Qt::Key_unknown stands for no key at all. These rows need none, because the typed text
    // replaces the selected amount; the row for an empty amount deletes it and types nothing.
    QTest::newRow("not a number") << QKeyCombination(Qt::Key_unknown) << QStringLiteral("abc")
                                  << QStringLiteral("Not a number: abc");
    // 1e400 is well formed but beyond the largest double, about 1.8e308, so it gets a different
    // note from a text that is no number.
    QTest::newRow("too large") << QKeyCombination(Qt::Key_unknown) << QStringLiteral("1e400")
                               << QStringLiteral("Too large: 1e400");
    QTest::newRow("empty") << QKeyCombination(Qt::Key_Delete) << QString()
                           << QStringLiteral("Type an amount");
}

void CorrectionTest::RefusedAmountKeepsTheEditorOpen() {
    QFETCH(QKeyCombination, clear);
    QFETCH(QString, typed);
    QFETCH(QString, note);
    const auto window = OpenWindow();
    QVERIFY(Activate(*window));
    Type(*window, kWork);
    SelectWithKeys(*window, kPlusLine);
    const QString before = Snapshot(*window);
    const std::size_t undoDepth = window->Record().UndoDepth();
    const std::size_t inputs = window->Record().Inputs().Size();
    Press(*window, Qt::Key_F2);
    if (clear.key() != Qt::Key_unknown) {
        Press(*window, clear);
    }
    Type(*window, typed.toStdString());
    Press(*window, Qt::Key_Return);
    // The editor stays open with the refused text, so the user can mend it, and neither the tape
    // nor the record has taken anything from it.
    QVERIFY(Editor(*window).isVisible());
    QCOMPARE(NoteText(*window), note);
    QCOMPARE(Snapshot(*window), before);
    QCOMPARE(window->Record().UndoDepth(), undoDepth);
    QCOMPARE(window->Record().Inputs().Size(), inputs);
}

// Digits, operations, Clear All and Backspace all type into the editor, and Enter is not =.
void CorrectionTest::TypingInTheEditorNeverPressesKeys() {
    const auto window = OpenWindow();
    QVERIFY(Activate(*window));
    Type(*window, kWork);
    // Leaves a 7 in entry on top of the finished work, so that a digit, Clear Entry or Backspace
    // that got through to the calculator would show in the snapshot.
    Type(*window, "7");
    SelectWithKeys(*window, kPlusLine);
    const QString before = Snapshot(*window);
    const std::size_t inputs = window->Record().Inputs().Size();
    Press(*window, Qt::Key_F2);
    Type(*window, "5+*/=%cegsprl><");
    // Backspace takes the last character, the <, and nothing else, so the expected text ends in >.
    // On the panel the same characters are keys: c clears and p prints, which is why the prints
    // are counted below.
    QTest::keyClick(window->windowHandle(), Qt::Key_Backspace);
    QCOMPARE(Editor(*window).text(), QStringLiteral("5+*/=%cegsprl>"));
    Press(*window, Qt::Key_Escape);
    QCOMPARE(Snapshot(*window), before);
    QCOMPARE(window->Record().Inputs().Size(), inputs);
    QCOMPARE(printed_, 0);
}

void CorrectionTest::CommandsFollowTheSelectedLine_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("edit");  // also Void Item and Insert Item Before
    QTest::addColumn<bool>("sign");
    QTest::newRow("+ line") << kPlusLine << true << true;
    QTest::newRow("- line") << kMinusLine << true << true;
    QTest::newRow("separator") << kSeparatorLine << false << false;
    QTest::newRow("grand total") << kTotalLine << false << false;
    // After 2*3= the rows go on behind the empty line: 5 is the times line, 6 the equals line and
    // 7 the result. The first two have an amount to edit but no + or - to change, and the result
    // has neither.
    QTest::newRow("times line") << kEmptyLine + 1 << true << false;
    QTest::newRow("equals line") << kEmptyLine + 2 << true << false;
    QTest::newRow("result") << kEmptyLine + 3 << false << false;
}

void CorrectionTest::CommandsFollowTheSelectedLine() {
    QFETCH(int, row);
    QFETCH(bool, edit);
    QFETCH(bool, sign);
    const auto window = OpenWindow();
    QVERIFY(Activate(*window));
    QVERIFY(!Action(*window, Command::kUndo).isEnabled());
    QVERIFY(!Action(*window, Command::kAddNote).isEnabled());
    Type(*window, kWork);
    Type(*window, "2*3=");
    SelectWithKeys(*window, row);
    QCOMPARE(Action(*window, Command::kEditAmount).isEnabled(), edit);
    QCOMPARE(Action(*window, Command::kVoidItem).isEnabled(), edit);
    QCOMPARE(Action(*window, Command::kInsertItem).isEnabled(), edit);
    QCOMPARE(Action(*window, Command::kChangeSign).isEnabled(), sign);
    // A note can go on whichever line is selected, the separator and the totals included, so this
    // has no column in the table.
    QVERIFY(Action(*window, Command::kAddNote).isEnabled());
    QVERIFY(Action(*window, Command::kUndo).isEnabled());
    QVERIFY(!Action(*window, Command::kRedo).isEnabled());
    Press(*window, Qt::CTRL | Qt::Key_Z);
    QVERIFY(Action(*window, Command::kRedo).isEnabled());
}

void CorrectionTest::RightClickPicksTheLineForTheMenu() {
    const auto window = OpenWindow();
    QVERIFY(Activate(*window));
    Type(*window, kWork);
    // Typing leaves a line selected that has no sign to change. The command can therefore become
    // available below only because the right-click has moved the selection to the - line.
    QVERIFY(!Action(*window, Command::kChangeSign).isEnabled());
    // Through the platform window, as a user's click arrives, so the menu opens too.
    QWidget* viewport = Tape(*window).viewport();
    const QPoint at = viewport->mapTo(window.get(), Tape(*window).LineRect(kMinusLine).center());
    QTest::mouseClick(window->windowHandle(), Qt::RightButton, Qt::NoModifier, at);
    QCOMPARE(Tape(*window).Selected(), kMinusLine);
    QVERIFY(Action(*window, Command::kChangeSign).isEnabled());
    QMenu& menu = window->Commands().ContextMenu().Menu();
    QTRY_VERIFY(menu.isVisible());
    menu.close();
}

void CorrectionTest::CorrectionsUndoAndRedo_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<Correction>("correction");
    QTest::addColumn<QStringList>("tape");
    QTest::addColumn<int>("selected");
    // Undo selects the first line it rewrote, unless that is the first or the last line.
    QTest::addColumn<int>("selectedAfterUndo");
    const QString sep = QStringLiteral(" ---------------");
    QTest::newRow("change - to +")
        << kMinusLine << Correction{Qt::CTRL | Qt::SHIFT | Qt::Key_M, {}, {}}
        << QStringList{QStringLiteral(" +   12"), QStringLiteral(" +   3"), sep,
                       QStringLiteral(" GT   15"), QString()}
        << kMinusLine << kMinusLine;
    // Without the 12 the total is 0 - 3, or -3, and the tape is a line shorter. The selection
    // stays on row 0, now the - line. Undo rewrites from row 0 on, and as that is the first line,
    // the selection goes to the last one, row 4.
    QTest::newRow("void the first item")
        << kPlusLine << Correction{Qt::CTRL | Qt::SHIFT | Qt::Key_D, {}, {}}
        << QStringList{QStringLiteral(" -   3"), sep, QStringLiteral(" GT   -3"), QString()}
        << kPlusLine << kEmptyLine;
    // Delete takes the selected item out, as in a list.
    QTest::newRow("void the first item with Delete")
        << kPlusLine << Correction{QKeyCombination(Qt::Key_Delete), {}, {}}
        << QStringList{QStringLiteral(" -   3"), sep, QStringLiteral(" GT   -3"), QString()}
        << kPlusLine << kEmptyLine;
    // The new line takes the row of the selected one and pushes it down: 12 - 100 - 3 is -91.
    // Index 1 of the operation box is the minus, as the expected line shows. Undo starts rewriting
    // at row 1, which is neither first nor last, and so selects it.
    QTest::newRow("insert 100 - before the - line")
        << kMinusLine
        << Correction{Qt::CTRL | Qt::SHIFT | Qt::Key_I, QStringLiteral("dlgInsertItem"),
                      [](QWidget& dialog) {
                          dialog.findChild<QLineEdit*>(QStringLiteral("txtItemAmount"))
                              ->setText(QStringLiteral("100"));
                          dialog.findChild<QComboBox*>(QStringLiteral("cboItemOperation"))
                              ->setCurrentIndex(1);
                          QTest::keyClick(&dialog, Qt::Key_Return);
                      }}
        << QStringList{QStringLiteral(" +   12"),   QStringLiteral(" -   100"),
                       QStringLiteral(" -   3"),    sep,
                       QStringLiteral(" GT   -91"), QString()}
        << kMinusLine << kMinusLine;
}

void CorrectionTest::CorrectionsUndoAndRedo() {
    QFETCH(int, row);
    QFETCH(Correction, correction);
    QFETCH(QStringList, tape);
    QFETCH(int, selected);
    QFETCH(int, selectedAfterUndo);
    const auto window = OpenWindow();
    QVERIFY(Activate(*window));
    Type(*window, kWork);
    const QString typed = Snapshot(*window);
    const int typedSelected = Tape(*window).Selected();
    SelectWithKeys(*window, row);
    if (!correction.dialog.isEmpty()) {
        // Arranged before the key is pressed, since the answer has to be waiting when the command
        // opens its dialog.
        AnswerDialog(correction.dialog, correction.answer);
    }
    Press(*window, correction.keys);
    QVERIFY(Activate(*window));  // the offscreen platform gives the window back no focus
    QCOMPARE(TapeLines(Tape(*window)), tape);
    QCOMPARE(Tape(*window).Selected(), selected);

    Press(*window, Qt::CTRL | Qt::Key_Z);
    QCOMPARE(Tape(*window).Selected(), selectedAfterUndo);
    // Undo leaves the selection where the correction was and not where typing had left it. It is
    // put back first, so that the comparison is about the work and its result.
    Tape(*window).Select(typedSelected);
    QCOMPARE(Snapshot(*window), typed);
    Press(*window, Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
    QCOMPARE(TapeLines(Tape(*window)), tape);
    // Takes the correction back once more, so that the second redo key, Ctrl+Y, has something to
    // bring back as Ctrl+Shift+Z had.
    Press(*window, Qt::CTRL | Qt::Key_Z);
    Press(*window, Qt::CTRL | Qt::Key_Y);
    QCOMPARE(TapeLines(Tape(*window)), tape);
}

void CorrectionTest::NotesAreOneLineAndEmptyRemoves() {
    const auto window = OpenWindow();
    QVERIFY(Activate(*window));
    Type(*window, kWork);
    SelectWithKeys(*window, kTotalLine);
    AnswerDialog(QStringLiteral("dlgAddNote"), [](QWidget& dialog) {
        auto& input = static_cast<QInputDialog&>(dialog);
        // A line break can get in this way, though not by typing into a one-line field. It has to
        // become a space, so that the note keeps to one line.
        input.setTextValue(QStringLiteral("invoice\n4471"));
        input.accept();
    });
    Press(*window, Qt::CTRL | Qt::SHIFT | Qt::Key_N);
    QVERIFY(Activate(*window));  // the offscreen platform gives the window back no focus
    const std::string* note = window->Record().Tape().Note(kTotalLine);
    QVERIFY(note != nullptr);
    QCOMPARE(*note, std::string("invoice 4471"));
    QCOMPARE(Tape(*window).Selected(), kTotalLine);

    AnswerDialog(QStringLiteral("dlgAddNote"), [](QWidget& dialog) {
        auto& input = static_cast<QInputDialog&>(dialog);
        // The dialog opens with the stored note, so a second visit edits it and does not start
        // afresh.
        QCOMPARE(input.textValue(), QStringLiteral("invoice 4471"));
        input.setTextValue(QString());
        input.accept();
    });
    Press(*window, Qt::CTRL | Qt::SHIFT | Qt::Key_N);
    QVERIFY(Activate(*window));  // the offscreen platform gives the window back no focus
    // Null means that the line has no note at all; a note kept as an empty string would fail here.
    QVERIFY(window->Record().Tape().Note(kTotalLine) == nullptr);
}

// The note dialog takes as many characters as the record does, counted alike: an emoji or a
// combining mark is one, whatever its UTF-16 length.  What is pasted past the limit is cut.
void CorrectionTest::NoteDialogCountsAsTheRecord_data() {
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("kept");
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");  // U+1F600, two UTF-16 units
    const QString accent = QStringLiteral("e\u0301");             // e and a combining acute
    // 200 emoji are 400 UTF-16 units and all of them are kept, so the limit of 200 is not counted
    // in QString's own length.
    QTest::newRow("200 emoji") << emoji.repeated(200) << emoji.repeated(200);
    QTest::newRow("250 emoji") << emoji.repeated(250) << emoji.repeated(200);
    // The letter and its mark count as two: 150 pairs are 300 characters, and the 200 that fit are
    // 100 pairs.
    QTest::newRow("combining marks") << accent.repeated(150) << accent.repeated(100);
    // The 199 letters leave room for one character. The first emoji fills it whole, though the
    // text is then 201 UTF-16 units long, and the second is dropped.
    QTest::newRow("cut before an emoji") << QStringLiteral("a").repeated(199) + emoji + emoji
                                         << QStringLiteral("a").repeated(199) + emoji;
    QTest::newRow("plain letters")
        << QStringLiteral("b").repeated(230) << QStringLiteral("b").repeated(200);
}

void CorrectionTest::NoteDialogCountsAsTheRecord() {
    QFETCH(QString, pasted);
    QFETCH(QString, kept);
    const auto window = OpenWindow();
    QVERIFY(Activate(*window));
    Type(*window, kWork);
    SelectWithKeys(*window, kTotalLine);
    AnswerDialog(QStringLiteral("dlgAddNote"), [pasted](QWidget& dialog) {
        auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("txtNote"));
        QVERIFY(edit != nullptr);
        // Goes in at the cursor as a paste does, so the field itself has to cut the text before
        // the dialog is accepted.
        edit->insert(pasted);
        static_cast<QInputDialog&>(dialog).accept();
    });
    Press(*window, Qt::CTRL | Qt::SHIFT | Qt::Key_N);
    QVERIFY(Activate(*window));  // the offscreen platform gives the window back no focus
    QVERIFY(!window->Commands().Note().isVisible());
    const std::string* note = window->Record().Tape().Note(kTotalLine);
    QVERIFY(note != nullptr);
    QCOMPARE(QString::fromStdString(*note), kept);

    // Full, it takes nothing more where the cursor is, and keeps its end.
    AnswerDialog(QStringLiteral("dlgAddNote"), [kept](QWidget& dialog) {
        auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("txtNote"));
        edit->setCursorPosition(0);
        // Inserted at the front of a full note, the z must be refused. Cutting the text at the end
        // to make room for it would lose the last character.
        edit->insert(QStringLiteral("z"));
        QCOMPARE(edit->text(), kept);
        static_cast<QInputDialog&>(dialog).reject();
    });
    Press(*window, Qt::CTRL | Qt::SHIFT | Qt::Key_N);
    QVERIFY(Activate(*window));
}

void CorrectionTest::UndoTakesBackOrdinaryKeys_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("mistake");
    // Each mistake is a single key after several good ones. Undo has to take back that key alone:
    // the + that turned the 3 into a line, the Clear All with the whole tape it emptied, or one
    // digit.
    QTest::newRow("a mistyped +") << QStringLiteral("12+3") << QStringLiteral("+");
    QTest::newRow("Clear All") << QStringLiteral("12+3+") << QStringLiteral("c");
    QTest::newRow("a digit") << QStringLiteral("12+") << QStringLiteral("4");
}

void CorrectionTest::UndoTakesBackOrdinaryKeys() {
    QFETCH(QString, before);
    QFETCH(QString, mistake);
    const auto window = OpenWindow();
    QVERIFY(Activate(*window));
    Type(*window, before.toStdString());
    const QString state = Snapshot(*window);
    Type(*window, mistake.toStdString());
    // Both states are kept, so that one Undo can be compared with the panel before the mistake and
    // one Redo with the panel after it.
    const QString mistaken = Snapshot(*window);
    Press(*window, Qt::CTRL | Qt::Key_Z);
    QCOMPARE(Snapshot(*window), state);
    Press(*window, Qt::CTRL | Qt::Key_Y);
    QCOMPARE(Snapshot(*window), mistaken);
}

}  // namespace tallivo::ui::test

// The test class is declared in this source file, so its moc output is included below for the
// Q_OBJECT parts to link.
QTEST_MAIN(tallivo::ui::test::CorrectionTest)
#include "correction_test.moc"
