// What the window's accessible interfaces tell a screen reader, asked directly (the AT-SPI
// check in tests/a11y asks the same through a real client): roles, the panel's texts, the
// keys' Press action, and the tape as a list of lines made on demand.

#include <QAccessible>
#include <QTest>

#include "tests/ui/window_fixture.h"
#include "ui/access/tape_accessible.h"
#include "ui/face/click_label.h"
#include "ui/face/panel_label.h"
#include "ui/tape/tape_view.h"

namespace tallivo::ui::test {
namespace {

// Qt keeps the interface it makes for an object until that object is destroyed, so repeated calls
// for one object give the same reference. It must not be used after the object's window is gone.
QAccessibleInterface& Accessible(QObject* object) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
    Q_ASSERT(iface != nullptr);
    return *iface;
}

// Reads from 0 to the character count, which is how a client fetches a whole label. The marker
// string makes a missing text interface fail a comparison with a readable message.
QString ShownText(QObject* label) {
    QAccessibleTextInterface* text = Accessible(label).textInterface();
    return text == nullptr ? QStringLiteral("<no text interface>")
                           : text->text(0, text->characterCount());
}

// Goes through the accessible action, not the widget's click, so the tests exercise what a screen
// reader triggers. The key number doubles as the index into the window's keys.
void Press(MainWindow& window, engine::KeyNumber key) {
    QAccessibleActionInterface* action =
        Accessible(window.Controls().keys.at(static_cast<std::size_t>(key))).actionInterface();
    Q_ASSERT(action != nullptr);
    action->doAction(QAccessibleActionInterface::pressAction());
}

// Nothing waits between two presses, so each action has to take effect before doAction returns for
// the checks after it to hold.
void PressAll(MainWindow& window, std::initializer_list<engine::KeyNumber> keys) {
    for (const engine::KeyNumber key : keys) {
        Press(window, key);
    }
}

// The _data functions fill their tables before a test function has opened its window, so a row
// names a control and ControlOf finds the object later.
enum class Control { kWindow, kDisplay, kOperator, kMemory, kKey, kDecimalLabel, kTape };

// Two values stand for one sample of many: kKey is the Add key, and kDecimalLabel is the caption
// at index 2, which the rows expect to be named "Fixed 2".
QObject* ControlOf(MainWindow& window, Control control) {
    const FaceControls& controls = window.Controls();
    switch (control) {
        case Control::kWindow:
            return &window;
        case Control::kDisplay:
            return controls.display;
        case Control::kOperator:
            return controls.operatorIndicator;
        case Control::kMemory:
            return controls.memoryIndicator;
        case Control::kKey:
            return controls.keys.at(engine::key::kAdd);
        case Control::kDecimalLabel:
            return controls.decimalLabels.at(2);
        case Control::kTape:
            return controls.tape;
    }
    // Reached only with a value outside the enum, since each enumerator returns from the switch.
    return nullptr;
}

}  // namespace

class AccessibilityTest final : public WindowFixture {
    Q_OBJECT
  private Q_SLOTS:
    void RoleAndName_data();
    void RoleAndName();
    void PanelLabelsShowTheirText_data();
    void PanelLabelsShowTheirText();
    void PressRunsTheKeyAtOnce();
    void TapeLinesAreListItems();
    void TapeItemsAreMadeOnDemand();
    void TapeItemStandsForItsRow();
};

// A string literal streamed into a row is stored as a QString, so it fits the name column. The
// decimal caption is expected to be a button because it can be clicked, as TapeLinesAreListItems
// does.
void AccessibilityTest::RoleAndName_data() {
    QTest::addColumn<Control>("control");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("name");
    QTest::newRow("window") << Control::kWindow << QAccessible::Window << "Tallivo";
    // The display takes the focus, so that Tab reads it: read-only text, not static text.
    QTest::newRow("display") << Control::kDisplay << QAccessible::EditableText << "Display";
    QTest::newRow("operator") << Control::kOperator << QAccessible::StaticText << "Operator";
    QTest::newRow("memory") << Control::kMemory << QAccessible::StaticText << "Memory";
    QTest::newRow("key") << Control::kKey << QAccessible::Button << "Add";
    QTest::newRow("decimal caption") << Control::kDecimalLabel << QAccessible::Button << "Fixed 2";
    QTest::newRow("tape") << Control::kTape << QAccessible::List << "Tape";
}

void AccessibilityTest::RoleAndName() {
    QFETCH(Control, control);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, name);
    const auto window = OpenWindow();
    // The interface lives no longer than the window, so the window stays in a local variable until
    // the last comparison.
    QAccessibleInterface& iface = Accessible(ControlOf(*window, control));
    QCOMPARE(iface.role(), role);
    QCOMPARE(iface.text(QAccessible::Name), name);
}

void AccessibilityTest::PanelLabelsShowTheirText_data() {
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<Control>("control");
    QTest::addColumn<QString>("shown");
    QTest::newRow("display while typing")
        << QList<int>{1, 2, engine::key::kPoint, 5} << Control::kDisplay << "12.5";
    // 12 and 3 are each entered with Add, and the grand total then shows their sum, 15.
    QTest::newRow("display after a total")
        << QList<int>{1, 2, engine::key::kAdd, 3, engine::key::kAdd, engine::key::kGrandTotal}
        << Control::kDisplay << "15";
    QTest::newRow("operator after a total")
        << QList<int>{1, 2, engine::key::kAdd, engine::key::kGrandTotal} << Control::kOperator
        << "GT";
    QTest::newRow("memory in use")
        << QList<int>{5, engine::key::kMemoryAdd} << Control::kMemory << "M";
    // With no keys the press loop does nothing, and the text must be truly empty; the marker from
    // ShownText would fail here.
    QTest::newRow("empty display") << QList<int>{} << Control::kDisplay << "";
}

void AccessibilityTest::PanelLabelsShowTheirText() {
    QFETCH(QList<int>, keys);
    QFETCH(Control, control);
    QFETCH(QString, shown);
    const auto window = OpenWindow();
    for (const int key : keys) {
        Press(*window, static_cast<engine::KeyNumber>(key));
    }
    QObject* label = ControlOf(*window, control);
    // The text interface, the Value text and the widget's own text must agree. The rows may name
    // only controls that are PanelLabels, because the cast gives null for others.
    QCOMPARE(ShownText(label), shown);
    QCOMPARE(Accessible(label).text(QAccessible::Value), shown);
    QCOMPARE(qobject_cast<PanelLabel*>(label)->text(), shown);
}

// A button's stock Press waits a tenth of a second and drops a press made meanwhile.
void AccessibilityTest::PressRunsTheKeyAtOnce() {
    const auto window = OpenWindow();
    // The second 7 lands on a button that has only just been pressed; if it were dropped, the
    // display would read 7.5.
    PressAll(*window, {7, 7, engine::key::kPoint, 5});
    QCOMPARE(window->Controls().display->text(), QStringLiteral("77.5"));
    // Each Add writes one tape line, first for 77.5 and then for 1, so a lost Add would leave
    // fewer than two.
    PressAll(*window, {engine::key::kAdd, 1, engine::key::kAdd});
    QCOMPARE(window->Controls().tape->Count(), 2);
}

void AccessibilityTest::TapeLinesAreListItems() {
    const auto window = OpenWindow();
    // The expected tape is printed with two decimals, so they are chosen before the first key.
    window->Controls().decimalLabels.at(2)->click();
    PressAll(*window, {1, 2, engine::key::kAdd, 3, engine::key::kAdd, engine::key::kGrandTotal});
    QAccessibleInterface& tape = Accessible(window->Controls().tape);
    const QStringList& expected = TypicalRoadTape();
    // Checked before the loop because childCount bounds the index used on the expected lines; a
    // failed QCOMPARE leaves the function.
    QCOMPARE(tape.childCount(), expected.size());
    for (int row = 0; row < tape.childCount(); ++row) {
        QAccessibleInterface* line = tape.child(row);
        QVERIFY(line != nullptr);
        QCOMPARE(line->role(), QAccessible::ListItem);
        QCOMPARE(line->text(QAccessible::Name), expected.at(row));
        // A blank line has an empty name, so the description gives the reader something to say;
        // other lines need none.
        QCOMPARE(line->text(QAccessible::Description),
                 expected.at(row).isEmpty() ? QStringLiteral("blank line") : QString());
        // Once the keys have run, the newest line alone is the selected one.
        QCOMPARE(line->state().selected, row == expected.size() - 1);
        QCOMPARE(tape.indexOfChild(line), row);
        QCOMPARE(line->parent(), &tape);
    }
    QVERIFY(tape.child(expected.size()) == nullptr);
}

// A long tape gets an item only for the lines a reader asks for, and keeps a bounded number.
void AccessibilityTest::TapeItemsAreMadeOnDemand() {
    constexpr int kLines = 200'000;
    const auto window = OpenWindow();
    TapeView& view = *window->Controls().tape;
    QStringList lines;
    for (int line = 0; line < kLines; ++line) {
        // Each line's text is its own row number, so a name read back proves which row an item
        // stands for.
        lines.append(QString::number(line));
    }
    AddRestoredLines(*window, lines);
    // KeptLines belongs to the concrete class, and the cast throws if Qt handed out any other kind
    // of interface.
    auto& tape = dynamic_cast<TapeAccessible&>(Accessible(&view));
    QCOMPARE(tape.childCount(), kLines);
    QCOMPARE(tape.KeptLines(), std::size_t{0});

    QAccessibleInterface* last = tape.child(kLines - 1);
    // Ids let the end of the test ask whether an item still exists without touching a pointer that
    // may have been deleted.
    const QAccessible::Id lastId = QAccessible::uniqueId(last);
    const QAccessible::Id firstId = QAccessible::uniqueId(tape.child(0));
    constexpr int kAsked = 2000;
    // The step is 200,000 / 2,000 = 100, so the loop asks for rows 0, 100, 200 and so on up to
    // 199,900.
    for (int row = 0; row < kAsked; ++row) {
        QCOMPARE(tape.child(row * (kLines / kAsked))->text(QAccessible::Name),
                 QString::number(row * (kLines / kAsked)));
        QCOMPARE(tape.child(kLines - 1), last);  // the reader's current line, asked for all along
    }
    // With the last row, 2,001 different rows have been asked for, so this equality needs
    // kKeptLines to be no larger than that.
    QCOMPARE(tape.KeptLines(), TapeAccessible::kKeptLines);
    QCOMPARE(tape.child(kLines - 1), last);
    // The last row was asked for on each pass and survives, while row 0 was last asked for on the
    // first pass and has been dropped.
    QCOMPARE(QAccessible::accessibleInterface(lastId), last);
    QVERIFY(QAccessible::accessibleInterface(firstId) == nullptr);
}

// After Clear All an item of an earlier line is invalid until the tape reaches its row again.
void AccessibilityTest::TapeItemStandsForItsRow() {
    const auto window = OpenWindow();
    PressAll(*window, {1, engine::key::kAdd, 2, engine::key::kAdd});
    QAccessibleInterface& tape = Accessible(window->Controls().tape);
    // This pointer is used across Clear All, so the item must outlive the line it was made for.
    QAccessibleInterface* second = tape.child(1);
    QVERIFY(second->isValid());
    Press(*window, engine::key::kClearAll);
    QCOMPARE(tape.childCount(), 0);
    QVERIFY(!second->isValid());
    QCOMPARE(second->text(QAccessible::Name), QString());
    // The new second line, 4, takes row 1 again, so the old item becomes valid and reads the new
    // text, not the earlier 2.
    PressAll(*window, {3, engine::key::kAdd, 4, engine::key::kAdd});
    QVERIFY(second->isValid());
    QCOMPARE(second->text(QAccessible::Name), QStringLiteral(" +   4"));
}

}  // namespace tallivo::ui::test

// Generates a main that creates the application object and runs the slots. The moc file is
// included below it because a Q_OBJECT class declared in a .cpp file needs its meta-object code
// there.
QTEST_MAIN(tallivo::ui::test::AccessibilityTest)
#include "accessibility_test.moc"
