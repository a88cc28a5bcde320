// Working the calculator from the keyboard: characters reach the keyboard map once, before
// the focused control, and are consumed; keys that type no character reach the control.

#include <QAction>
#include <QRadioButton>
#include <QTest>
#include <string_view>

#include "engine/calculator.h"
#include "tests/support/memory_panel.h"
#include "tests/ui/panel_snapshot.h"
#include "tests/ui/window_fixture.h"
#include "ui/face/panel_label.h"
#include "ui/input/character_preview.h"
#include "ui/tape/tape_view.h"

namespace tallivo::ui::test {
namespace {

// Stands for "no code" in the expected column. It is -1 because 0 is a code that one of the rows
// expects.
constexpr int kNoCharacter = -1;

int SelectedTapeRow(const MainWindow& window) {
    return window.Controls().tape->Selected();
}

// Counts the key presses that reach a widget after its own handlers declined them.
class KeySpy final : public QObject {
  public:
    // The filter sees events sent to `widget` itself, so a key accepted by a child is not counted.
    // Qt removes the filter when the spy is destroyed, so the spy may go before the widget.
    explicit KeySpy(QWidget& widget) { widget.installEventFilter(this); }
    int presses = 0;

  protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        presses += event->type() == QEvent::KeyPress ? 1 : 0;
        // Returning false lets the widget handle the press as usual, so counting does not change
        // the outcome.
        return false;
    }
};

}  // namespace

// Keys are sent to the window's handle and not to a control, so Qt's own focus routing is part of
// what these tests check.
class TypingTest final : public WindowFixture {
    Q_OBJECT
  private Q_SLOTS:
    void TypedCharacter_data();
    void TypedCharacter();
    void TypicalRoadTypedRunsEachKeyOnce();
    void UnmappedCharactersChangeNothing_data();
    void UnmappedCharactersChangeNothing();
    void TabMovesTheFocus();
    void ArrowsMoveTheTapeSelection();
    void DeleteReachesTheTape();
    void KeypadDecimalKeyTypesThePoint();
    void CommaFollowsTheLocale_data();
    void CommaFollowsTheLocale();
    void CtrlSSavesTheTapeAndTypesNothing();
    void PrintKeyPrintsTheTapeFromItsLastLine();
};

// Rows down to "beyond 16 bits" expect a code; those from Tab on expect none, although several of
// them carry text. Text alone therefore does not decide whether a key types a character.
void TypingTest::TypedCharacter_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("expected");

    const Qt::KeyboardModifiers none;
    QTest::newRow("digit 7") << int(Qt::Key_7) << "7" << none << int('7');
    QTest::newRow("letter g") << int(Qt::Key_G) << "g" << none << int('g');
    QTest::newRow("shifted G") << int(Qt::Key_G) << "G" << Qt::KeyboardModifiers(Qt::ShiftModifier)
                               << int('G');
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << "\b" << none << 8;
    QTest::newRow("Return") << int(Qt::Key_Return) << "\r" << none << 13;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << "\r"
                                  << Qt::KeyboardModifiers(Qt::KeypadModifier) << 13;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << "\x1b" << none << 27;
    QTest::newRow("keypad 1") << int(Qt::Key_1) << "1" << Qt::KeyboardModifiers(Qt::KeypadModifier)
                              << int('1');
    QTest::newRow("keypad point") << int(Qt::Key_Period) << "."
                                  << Qt::KeyboardModifiers(Qt::KeypadModifier) << int('.');
    // With the keypad modifier a comma gives '.', the same as the keypad point above; without it,
    // in the next row, the comma stays ','.
    QTest::newRow("keypad comma") << int(Qt::Key_Comma) << ","
                                  << Qt::KeyboardModifiers(Qt::KeypadModifier) << int('.');
    QTest::newRow("main comma") << int(Qt::Key_Comma) << "," << none << int(',');
    // Some platforms report AltGr as Ctrl+Alt, so the two together must still type. Ctrl or Alt
    // alone must not, as the Ctrl+P and Alt+g rows check.
    QTest::newRow("AltGr less-than")
        << int(Qt::Key_Less) << "<" << (Qt::ControlModifier | Qt::AltModifier) << int('<');
    QTest::newRow("e acute") << int(Qt::Key_Eacute) << QStringLiteral("\u00e9") << none << 0xe9;
    // The result here is a code that is present and equal to 0, which differs from the absent code
    // of the rows below.
    QTest::newRow("beyond 16 bits")
        << int(Qt::Key_unknown) << QStringLiteral("\u9999") << none << 0;
    QTest::newRow("Tab") << int(Qt::Key_Tab) << "\t" << none << kNoCharacter;
    QTest::newRow("Shift+Tab") << int(Qt::Key_Backtab) << ""
                               << Qt::KeyboardModifiers(Qt::ShiftModifier) << kNoCharacter;
    QTest::newRow("Delete") << int(Qt::Key_Delete) << "\x7f" << none << kNoCharacter;
    QTest::newRow("Down arrow") << int(Qt::Key_Down) << "" << none << kNoCharacter;
    QTest::newRow("F1") << int(Qt::Key_F1) << "" << none << kNoCharacter;
    QTest::newRow("Shift alone") << int(Qt::Key_Shift) << ""
                                 << Qt::KeyboardModifiers(Qt::ShiftModifier) << kNoCharacter;
    QTest::newRow("Ctrl+C") << int(Qt::Key_C) << "\x03"
                            << Qt::KeyboardModifiers(Qt::ControlModifier) << kNoCharacter;
    QTest::newRow("Ctrl+V") << int(Qt::Key_V) << "\x16"
                            << Qt::KeyboardModifiers(Qt::ControlModifier) << kNoCharacter;
    QTest::newRow("Ctrl+S") << int(Qt::Key_S) << "\x13"
                            << Qt::KeyboardModifiers(Qt::ControlModifier) << kNoCharacter;
    // The text is a printable C, but Ctrl without Alt still keeps it from typing.
    QTest::newRow("Ctrl+Shift+C") << int(Qt::Key_C) << "C"
                                  << (Qt::ControlModifier | Qt::ShiftModifier) << kNoCharacter;
    QTest::newRow("Ctrl+P") << int(Qt::Key_P) << "p" << Qt::KeyboardModifiers(Qt::ControlModifier)
                            << kNoCharacter;
    QTest::newRow("Menu key") << int(Qt::Key_Menu) << "" << none << kNoCharacter;
    QTest::newRow("Shift+F10") << int(Qt::Key_F10) << "" << Qt::KeyboardModifiers(Qt::ShiftModifier)
                               << kNoCharacter;
    // Carries the same "\b" text as Backspace, which gives 8, so a check of the text alone would
    // confuse the two.
    QTest::newRow("Ctrl+H") << int(Qt::Key_H) << "\b" << Qt::KeyboardModifiers(Qt::ControlModifier)
                            << kNoCharacter;
    QTest::newRow("Alt+g") << int(Qt::Key_G) << "g" << Qt::KeyboardModifiers(Qt::AltModifier)
                           << kNoCharacter;
    QTest::newRow("Meta+e") << int(Qt::Key_E) << "e" << Qt::KeyboardModifiers(Qt::MetaModifier)
                            << kNoCharacter;
}

void TypingTest::TypedCharacter() {
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, expected);
    // The event is built by hand, so these rows need neither a window nor the focus.
    const QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
    // The ui:: qualifier is needed: inside this method the plain name finds the test slot itself.
    const std::optional<engine::CharCode> code = ui::TypedCharacter(event);
    // The code is widened to int so that an absent one can be compared too: 'g' compares as 103,
    // no code as -1.
    QCOMPARE(code ? int(*code) : kNoCharacter, expected);
}

void TypingTest::TypicalRoadTypedRunsEachKeyOnce() {
    // Stored before the window opens, so that it starts with two decimals and its amounts match
    // TypicalRoadTape(), such as 12.00.
    WriteSettingsFile("[Set]\nDP=2\n");
    const auto window = OpenWindow();
    QVERIFY(Activate(*window));
    Type(*window, "12+3+g");

    MemoryPanel panel;
    engine::Calculator reference(panel);
    reference.SetDecimals(2);
    // The same keys as the typed "12+3+g", pressed on a calculator without a window: 17 is +, 20
    // is g. A character that ran twice or got lost in the window would leave the two snapshots
    // different.
    for (const engine::KeyNumber key : {1, 2, 17, 3, 17, 20}) {
        reference.PressKey(key);
    }
    QCOMPARE(Snapshot(*window), Snapshot(panel, reference));
    QCOMPARE(window->Controls().display->text(), QString::fromLatin1(kTypicalRoadDisplay));
    QCOMPARE(window->Controls().tape->Count(), TypicalRoadTape().size());
    // Typing must leave the focus where it was, on the tape.
    QCOMPARE(QApplication::focusWidget(), window->Controls().tape);
}

// These keys run nothing under the C locale that init() sets. The comma belongs here because C
// does not write decimals with it; CommaFollowsTheLocale covers the locales that do.
void TypingTest::UnmappedCharactersChangeNothing_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    const Qt::KeyboardModifiers none;
    QTest::newRow("x") << int(Qt::Key_X) << none;
    QTest::newRow("X") << int(Qt::Key_X) << Qt::KeyboardModifiers(Qt::ShiftModifier);
    QTest::newRow("m") << int(Qt::Key_M) << none;
    QTest::newRow("comma") << int(Qt::Key_Comma) << none;
    QTest::newRow("space") << int(Qt::Key_Space) << none;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << none;
}

void TypingTest::UnmappedCharactersChangeNothing() {
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    const auto window = OpenWindow();
    QVERIFY(Activate(*window));
    // Leaves two finished lines and a pending 4, so a key that ran by mistake would have both a
    // tape and an entry to disturb.
    Type(*window, "12+3+4");
    // A click on the first line selects it and only it; the entry stays.
    const TapeView& tape = *window->Controls().tape;
    // The click goes to the window's handle, so the tape's corner is added to a point that lies
    // within its first line.
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      tape.geometry().topLeft() + QPoint(20, 8));
    QCOMPARE(SelectedTapeRow(*window), 0);
    // Taken after the click, so that whatever the click changed is in both snapshots and only the
    // key can make them differ.
    const QString before = Snapshot(*window);

    QTest::keyClick(window->windowHandle(), Qt::Key(key), modifiers);
    QCOMPARE(Snapshot(*window), before);
    QCOMPARE(QApplication::focusWidget(), &tape);
}

// Walks forward to the display and on to a radio button, then back by the same steps, ending on
// the tape.
void TypingTest::TabMovesTheFocus() {
    const auto window = OpenWindow();
    QVERIFY(Activate(*window));
    QTest::keyClick(window->windowHandle(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), window->Controls().display);
    // Keys typed on the display still run.
    Type(*window, "7");
    QCOMPARE(window->Controls().display->text(), QStringLiteral("7"));
    QTest::keyClick(window->windowHandle(), Qt::Key_Tab);
    // Any radio button will do. The cast also gives null when nothing has the focus, so that case
    // fails here as well.
    QVERIFY(qobject_cast<QRadioButton*>(QApplication::focusWidget()) != nullptr);
    // Qt reports Shift+Tab as Key_Backtab, not as Key_Tab with Shift, so the test sends it in that
    // form.
    QTest::keyClick(window->windowHandle(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), window->Controls().display);
    QTest::keyClick(window->windowHandle(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), window->Controls().tape);
}

void TypingTest::ArrowsMoveTheTapeSelection() {
    const auto window = OpenWindow();
    QVERIFY(Activate(*window));
    Type(*window, "1+2+3+");
    // Each + finishes a line and selects it, so after three of them the selection is on row 2.
    // From there Up gives 1, Home 0 and Down 1.
    QCOMPARE(SelectedTapeRow(*window), 2);
    QTest::keyClick(window->windowHandle(), Qt::Key_Up);
    QCOMPARE(SelectedTapeRow(*window), 1);
    QTest::keyClick(window->windowHandle(), Qt::Key_Home);
    QCOMPARE(SelectedTapeRow(*window), 0);
    QTest::keyClick(window->windowHandle(), Qt::Key_Down);
    QCOMPARE(SelectedTapeRow(*window), 1);
}

void TypingTest::DeleteReachesTheTape() {
    const auto window = OpenWindow();
    QVERIFY(Activate(*window));
    // The tape has no use for Delete and passes it on to the window: seeing it there shows
    // that it went through the tape.
    KeySpy spy(*window);
    QTest::keyClick(window->windowHandle(), Qt::Key_Delete);
    QCOMPARE(spy.presses, 1);
    // No key is mapped to x, yet it is consumed before the tape could pass it on, so the count
    // stays at the 1 that Delete left.
    QTest::keyClick(window->windowHandle(), 'x');
    QCOMPARE(spy.presses, 1);
}

void TypingTest::KeypadDecimalKeyTypesThePoint() {
    const auto window = OpenWindow();
    QVERIFY(Activate(*window));
    QTest::keyClick(window->windowHandle(), Qt::Key_1, Qt::KeypadModifier);
    // In the C locale a main comma runs nothing, so the point in 1.5 can come only from the keypad
    // modifier.
    QTest::keyClick(window->windowHandle(), Qt::Key_Comma, Qt::KeypadModifier);
    QTest::keyClick(window->windowHandle(), Qt::Key_5, Qt::KeypadModifier);
    QCOMPARE(window->Controls().display->text(), QStringLiteral("1.5"));
    // Neither key may change the entry: the main comma runs nothing in this locale, and the entry
    // already has its point.
    QTest::keyClick(window->windowHandle(), Qt::Key_Comma);
    QTest::keyClick(window->windowHandle(), Qt::Key_Period, Qt::KeypadModifier);
    QCOMPARE(window->Controls().display->text(), QStringLiteral("1.5"));
}

// The totals tell the two readings of a comma apart: ignored, it would turn 4,5 into 45; taken as
// a decimal point, it would turn 1,000 into 1.
void TypingTest::CommaFollowsTheLocale_data() {
    QTest::addColumn<QByteArray>("locale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("total");
    QTest::newRow("de_DE: decimal comma") << QByteArray("de_DE.UTF-8") << "4,5+" << 4.5;
    QTest::newRow("fr_FR: decimal comma") << QByteArray("fr_FR.UTF-8") << "0,25+" << 0.25;
    QTest::newRow("en_US: grouping comma") << QByteArray("en_US.UTF-8") << "1,000+" << 1000.0;
    QTest::newRow("C: grouping comma") << QByteArray("C") << "1,000+" << 1000.0;
}

// The comma is the decimal point where the locale writes decimals with one, and runs nothing
// where it groups digits.
void TypingTest::CommaFollowsTheLocale() {
    QFETCH(QByteArray, locale);
    QFETCH(QString, typed);
    QFETCH(double, total);
    // Set before the window is created, so that the window is built under this locale. cleanup()
    // puts the old value back.
    UseLocale(locale);
    const auto window = OpenWindow();
    QVERIFY(Activate(*window));
    Type(*window, typed.toStdString());
    // The closing + has moved the entry into the total, so the register shows how the comma was
    // read. QCOMPARE compares doubles approximately.
    QCOMPARE(window->Record().Registers().dblTotal, total);
    QCOMPARE(QApplication::focusWidget(), window->Controls().tape);
}

void TypingTest::CtrlSSavesTheTapeAndTypesNothing() {
    WriteSettingsFile("[Set]\nDP=2\n");
    const auto window = OpenWindow();
    QVERIFY(Activate(*window));
    // The 4 is an unfinished entry: it must survive the save and must not appear among the saved
    // lines.
    Type(*window, "12+3+g4");
    // A line the user picked stays picked.
    QTest::keyClick(window->windowHandle(), Qt::Key_Home);
    const QString before = Snapshot(*window);

    QTest::keyClick(window->windowHandle(), Qt::Key_S, Qt::ControlModifier);

    // Exactly one save, with the five lines of the tape; a second one would make this list longer.
    QCOMPARE(savedLines_, QList<QStringList>{TypicalRoadTape()});
    QCOMPARE(Snapshot(*window), before);
    QCOMPARE(SelectedTapeRow(*window), 0);
}

// The printer gets every line in order, and the tape shows its last line selected while the
// print dialog is open, whichever line the user had picked.
void TypingTest::PrintKeyPrintsTheTapeFromItsLastLine() {
    WriteSettingsFile("[Set]\nDP=2\n");
    const auto window = OpenWindow();
    QVERIFY(Activate(*window));
    Type(*window, "12+3+g");
    QTest::keyClick(window->windowHandle(), Qt::Key_Home);
    // Makes sure that the selection starts away from the last line, so that finding it there later
    // is due to printing.
    QCOMPARE(SelectedTapeRow(*window), 0);

    // A plain p goes through the keyboard map like any other character, unlike Ctrl+P, which types
    // none.
    Type(*window, "p");

    QCOMPARE(printedLines_, QList<QStringList>{TypicalRoadTape()});
    // The fixture notes the selection while its print callback runs. With five lines the last
    // index is 4.
    QCOMPARE(selectedWhenPrinted_, QList<int>{static_cast<int>(TypicalRoadTape().size()) - 1});
    QCOMPARE(SelectedTapeRow(*window), TypicalRoadTape().size() - 1);
}

}  // namespace tallivo::ui::test

// Defines main() with an application object and runs the slots. The moc output is included after
// it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tallivo::ui::test::TypingTest)
#include "typing_test.moc"
