// Working the calculator with the mouse: every key target runs its own key, and nothing
// else on the face runs anything.

#include <QTest>
#include <vector>

#include "engine/calculator.h"
#include "tests/support/memory_panel.h"
#include "tests/ui/panel_snapshot.h"
#include "tests/ui/window_fixture.h"
#include "ui/face/click_label.h"
#include "ui/face/panel_label.h"
#include "ui/look/control_table.h"
#include "ui/tape/tape_view.h"

namespace tallivo::ui::test {
namespace {

// Leaves a state in which every key has a visible effect of its own: a running total, a
// memory in use and a two-digit entry.
const std::vector<engine::KeyNumber> kPrelude{
    1, 2, engine::key::kAdd, 3, 4, engine::key::kMemoryAdd, 5, 6};

}  // namespace

class ClickTest final : public WindowFixture {
    Q_OBJECT
  private Q_SLOTS:
    void ClickOnKeyRunsThatKey_data();
    void ClickOnKeyRunsThatKey();
    void TypicalRoadByClicks();
    void QuickSecondClickIsAnotherPress();
    void ClickOffTheKeysRunsNothing_data();
    void ClickOffTheKeysRunsNothing();
};

// The rows come from the control table, so a key added there is tested without a change here.
// newRow needs a terminated string and copies it, so the temporary may die at once.
void ClickTest::ClickOnKeyRunsThatKey_data() {
    QTest::addColumn<int>("key");
    for (const ControlRow& control : ControlTable()) {
        if (control.kind == ControlKind::kKey) {
            QTest::newRow(std::string(control.accessibleName).c_str()) << control.index;
        }
    }
}

// Runs the same keys twice, by mouse in the window and directly on a bare calculator with a panel
// of its own, then compares the two. No expected result has to be written down per key.
void ClickTest::ClickOnKeyRunsThatKey() {
    QFETCH(int, key);
    const auto window = OpenWindow();
    QVERIFY(Activate(*window));
    MemoryPanel panel;
    engine::Calculator reference(panel);
    int referencePrinted = 0;
    reference.SetPrintHook([&referencePrinted] { ++referencePrinted; });
    // The reference must use the window's decimals before its first key, or the two could differ
    // in format alone.
    reference.SetDecimals(window->Record().Registers().intDP);

    for (const engine::KeyNumber prelude : kPrelude) {
        ClickKey(*window, prelude);
        reference.PressKey(prelude);
    }
    ClickKey(*window, key);
    reference.PressKey(static_cast<engine::KeyNumber>(key));

    QCOMPARE(Snapshot(*window), Snapshot(panel, reference));
    QCOMPARE(printed_, referencePrinted);
}

void ClickTest::TypicalRoadByClicks() {
    // Written before the window opens, so that the window starts with two decimals.
    WriteSettingsFile("[Set]\nDP=2\n");
    const auto window = OpenWindow();
    QVERIFY(Activate(*window));
    for (const engine::KeyNumber key : {1, 2, 17, 3, 17, 20}) {
        ClickKey(*window, key);
    }
    const TapeView& tape = *window->Controls().tape;
    QStringList lines;
    for (int row = 0; row < tape.Count(); ++row) {
        lines << tape.Line(row);
    }
    QCOMPARE(lines, TypicalRoadTape());
    QCOMPARE(window->Controls().display->text(), QString::fromLatin1(kTypicalRoadDisplay));
    QCOMPARE(window->Controls().operatorIndicator->text(), QStringLiteral("GT"));
}

void ClickTest::QuickSecondClickIsAnotherPress() {
    const auto window = OpenWindow();
    QVERIFY(Activate(*window));
    const QWidget* seven = window->Controls().keys.at(7);
    // Qt delivers the second click as a double-click event, not a plain press; a key that ignored
    // it would leave 7. The centre is in the parent's coordinates, so the parent must share the
    // window's origin.
    QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                       seven->geometry().center());
    QCOMPARE(window->Controls().display->text(), QStringLiteral("77"));
}

void ClickTest::ClickOffTheKeysRunsNothing_data() {
    // Points are in window coordinates, so moving a control on the face may mean moving its point
    // here.
    QTest::addColumn<QPoint>("where");
    QTest::newRow("display") << QPoint(250, 277);
    QTest::newRow("operator indicator") << QPoint(146, 276);
    QTest::newRow("memory indicator") << QPoint(116, 276);
    QTest::newRow("top left of the face") << QPoint(5, 5);
    QTest::newRow("dark frame") << QPoint(100, 240);
    QTest::newRow("between 7 and 8") << QPoint(195, 410);
    QTest::newRow("blank face under the keypad") << QPoint(240, 570);
}

void ClickTest::ClickOffTheKeysRunsNothing() {
    QFETCH(QPoint, where);
    const auto window = OpenWindow();
    QVERIFY(Activate(*window));
    // Starts from a state where a stray key press would show in the snapshot.
    for (const engine::KeyNumber key : kPrelude) {
        ClickKey(*window, key);
    }
    const QString before = Snapshot(*window);
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, where);
    // A double click takes another event path than the single click above, so both are tried at
    // each point.
    QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, where);
    QCOMPARE(Snapshot(*window), before);
}

}  // namespace tallivo::ui::test

QTEST_MAIN(tallivo::ui::test::ClickTest)
#include "click_test.moc"
