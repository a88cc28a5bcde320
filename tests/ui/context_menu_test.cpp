// The one context menu: what it holds, the ways it opens, that a right-click never presses a
// key, Print… and Keep on Top.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QRadioButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>
#include <string_view>

#include "tests/ui/panel_snapshot.h"
#include "tests/ui/window_fixture.h"
#include "ui/commands/context_menu.h"
#include "ui/commands/window_actions.h"
#include "ui/commands/window_commands.h"
#include "ui/face/click_label.h"
#include "ui/face/panel_label.h"
#include "ui/settings/keep_on_top.h"
#include "ui/settings/settings_file.h"
#include "ui/tape/tape_view.h"

namespace tallivo::ui::test {
namespace {

// Drives the window's context menu as a user would and checks what it holds, what opens it and
// what its entries do. A test opens its own window through the fixture and takes the menu and the
// actions out of it with the helpers here. Tests that send clicks or keys activate the window
// first, and those that must show that nothing was pressed compare the panel before and after, or
// the tape's line count. The Keep on Top tests also read the settings file, which outlives a
// window and so carries the choice to the next one.
QMenu& Menu(const MainWindow& window) {
    return window.Commands().ContextMenu().Menu();
}

QAction& Action(const MainWindow& window, Command command) {
    return window.Commands().Actions()[command];
}

// Sends the click to the platform window, so the target's centre has to be given in window
// coordinates. Qt then finds the widget under the point and makes the context menu event itself,
// as for a real click; a click sent straight to the widget would bring the mouse events alone.
void RightClick(MainWindow& window, const QWidget& target) {
    const QPoint at = target.mapTo(&window, target.rect().center());
    QTest::mouseClick(window.windowHandle(), Qt::RightButton, Qt::NoModifier, at);
}

}  // namespace

class ContextMenuTest final : public WindowFixture {
    Q_OBJECT
  private Q_SLOTS:
    void MenuHoldsTheActionsInOrderWithShortcuts();
    void RightClickOnAKeyOpensTheMenuAndPressesNothing();
    void RightClickOnTheTapeAndTheSelectorOpensTheMenu();
    void KeyboardOpensTheMenu_data();
    void KeyboardOpensTheMenu();
    void MenuOpensOnceForKeyAndEvent();
    void MenuRunsItsActions();
    void PrintRunsThePrintKey();
    void KeepOnTopIsOffAndUnwrittenByDefault();
    void KeepOnTopKeepsThePlaceAndIsRemembered();
    void KeepOnTopNeedsAPlatformThatStacks_data();
    void KeepOnTopNeedsAPlatformThatStacks();
    void MenuShowsTooltips();
};

void ContextMenuTest::MenuHoldsTheActionsInOrderWithShortcuts() {
    const auto window = OpenWindow();
    QStringList rows;
    for (const QAction* action : Menu(*window).actions()) {
        // An entry gives its text, a bar and its shortcut, then a mark where it is checkable or
        // hides its shortcut: a checkable entry with Ctrl+T ends in |Ctrl+T|checkable, and one
        // without a shortcut has two bars together. Portable text keeps the key names independent
        // of platform and language.
        rows << (action->isSeparator()
                     ? QStringLiteral("---")
                     : action->text() + QLatin1Char('|') +
                           action->shortcut().toString(QKeySequence::PortableText) +
                           (action->isCheckable() ? QStringLiteral("|checkable") : QString()) +
                           (action->isShortcutVisibleInContextMenu() ? QString()
                                                                     : QStringLiteral("|hidden")));
    }
    const QStringList expected{
        QStringLiteral("&Undo|Ctrl+Z"),
        QStringLiteral("Re&do|Ctrl+Shift+Z"),
        QStringLiteral("---"),
        QStringLiteral("&Copy|Ctrl+C"),
        QStringLiteral("Copy &Tape|Ctrl+Shift+C"),
        QStringLiteral("&Paste|Ctrl+V"),
        QStringLiteral("Paste A&mounts|Ctrl+Shift+V"),
        QStringLiteral("---"),
        QStringLiteral("&Edit Amount…|F2"),
        QStringLiteral("Change &+ / −|Ctrl+Shift+M"),
        QStringLiteral("&Void Item|Ctrl+Shift+D"),
        QStringLiteral("&Insert Item Before…|Ctrl+Shift+I"),
        QStringLiteral("Add &Note…|Ctrl+Shift+N"),
        QStringLiteral("---"),
        QStringLiteral("Ne&w Tape|Ctrl+N"),
        QStringLiteral("Open Tape…|Ctrl+O"),
        QStringLiteral("Recent Tapes|"),
        QStringLiteral("&Save Tape|Ctrl+S"),
        QStringLiteral("Save Tape &As…|Ctrl+Shift+S"),
        QStringLiteral("P&rint…|Ctrl+P"),
        QStringLiteral("---"),
        QStringLiteral("Keep on T&op|Ctrl+T|checkable"),
        QStringLiteral("&Keep Tape Between Runs||checkable"),
    };
    QCOMPARE(rows, expected);
    // Qt looks for a shortcut through the widgets that hold its action. The window has to hold the
    // action itself, or the key would depend on a menu that is closed while the user works.
    for (const QAction* action : Menu(*window).actions()) {
        QVERIFY2(action->isSeparator() || window->actions().contains(action),
                 qPrintable(action->text() + QStringLiteral(": shortcut works without the menu")));
    }
    QCOMPARE(window->findChildren<QMenu*>(QStringLiteral("mnuContext")).size(), 1);
    // The desktop's other copy and paste keys come with the standard shortcuts.
    QVERIFY(Action(*window, Command::kCopy)
                .shortcuts()
                .contains(QKeySequence(Qt::CTRL | Qt::Key_Insert)));
    QVERIFY(Action(*window, Command::kPaste)
                .shortcuts()
                .contains(QKeySequence(Qt::SHIFT | Qt::Key_Insert)));
    QVERIFY(
        Action(*window, Command::kRedo).shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Y)));
    // Void Item shows its list key beside its own; the others show Qt's one shortcut.
    const WindowActions& actions = window->Commands().Actions();
    QCOMPARE(actions.ShownShortcuts(Action(*window, Command::kVoidItem)),
             QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D).toString(QKeySequence::NativeText) +
                 QStringLiteral(", ") +
                 QKeySequence(Qt::Key_Delete).toString(QKeySequence::NativeText));
    // Redo has two shortcuts as well, Ctrl+Shift+Z and Ctrl+Y, and still gives an empty string: a
    // second key is not enough for both to be shown.
    QCOMPARE(actions.ShownShortcuts(Action(*window, Command::kRedo)), QString());
}

void ContextMenuTest::RightClickOnAKeyOpensTheMenuAndPressesNothing() {
    const auto window = OpenWindow();
    QVERIFY(Activate(*window));
    for (const ClickLabel* key : window->Controls().keys) {
        // The window is not cleared between keys, so the typing goes on from what the last round
        // left and the snapshot has to be taken afresh.
        Type(*window, "12+3");
        const QString before = Snapshot(*window);
        RightClick(*window, *key);
        QVERIFY2(Menu(*window).isVisible(), qPrintable(key->objectName()));
        Menu(*window).close();
        QCOMPARE(Snapshot(*window), before);
    }
    QCOMPARE(printed_, 0);
}

void ContextMenuTest::RightClickOnTheTapeAndTheSelectorOpensTheMenu() {
    // Has to be written before the window opens, which takes it up at the start. DP=2 checks the
    // option at index 2, and a right-click on one of the other options must not move the choice.
    WriteSettingsFile("[Set]\nDP=2\n");
    const auto window = OpenWindow();
    QVERIFY(Activate(*window));
    Type(*window, "12+3+");
    QList<const QWidget*> targets{window->Controls().tape, window->Controls().display};
    for (const QWidget* option : window->Controls().decimalOptions) {
        targets << option;
    }
    for (const QWidget* caption : window->Controls().decimalLabels) {
        targets << caption;
    }
    for (const QWidget* target : targets) {
        const QString before = Snapshot(*window);
        RightClick(*window, *target);
        QVERIFY2(Menu(*window).isVisible(), qPrintable(target->objectName()));
        Menu(*window).close();
        QCOMPARE(Snapshot(*window), before);
        QVERIFY(window->Controls().decimalOptions.at(2)->isChecked());
    }
}

void ContextMenuTest::KeyboardOpensTheMenu_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("Menu") << int(Qt::Key_Menu) << Qt::KeyboardModifiers();
    QTest::newRow("Shift+F10") << int(Qt::Key_F10) << Qt::KeyboardModifiers(Qt::ShiftModifier);
}

void ContextMenuTest::KeyboardOpensTheMenu() {
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    const auto window = OpenWindow();
    QVERIFY(Activate(*window));
    QTest::keyClick(window->windowHandle(), static_cast<Qt::Key>(key), modifiers);
    QVERIFY(Menu(*window).isVisible());
    const TapeView& tape = *window->Controls().tape;
    // A key press gives no pointer position, so the menu goes to the tape's top left corner.
    QCOMPARE(Menu(*window).pos(), tape.mapToGlobal(QPoint(0, 0)));
    Menu(*window).close();
    QCOMPARE(window->Controls().tape->Count(), 0);
}

void ContextMenuTest::MenuOpensOnceForKeyAndEvent() {
    // On X11 the Menu key comes both as a key and as a context menu event.
    const auto window = OpenWindow();
    QVERIFY(Activate(*window));
    const QSignalSpy shown(&Menu(*window), &QMenu::aboutToShow);
    QTest::keyClick(window->windowHandle(), Qt::Key_Menu);
    QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(1, 1),
                              window->Controls().tape->mapToGlobal(QPoint(1, 1)));
    QApplication::sendEvent(window->Controls().tape, &request);
    // Counts the openings, since a menu that closed and opened again would look the same as one
    // that stayed open.
    QCOMPARE(shown.count(), 1);
    Menu(*window).close();
}

void ContextMenuTest::MenuRunsItsActions() {
    const auto window = OpenWindow();
    QVERIFY(Activate(*window));
    Type(*window, "42");
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(window->windowHandle(), Qt::Key_Menu);
    QVERIFY(Menu(*window).isVisible());
    // Runs the entry from the menu itself, marked and then confirmed with Return. Triggering the
    // action directly would leave the menu's own part untested.
    Menu(*window).setActiveAction(&Action(*window, Command::kCopy));
    QTest::keyClick(&Menu(*window), Qt::Key_Return);
    QVERIFY(!Menu(*window).isVisible());
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("42"));
    QCOMPARE(window->Controls().tape->Count(), 0);
}

void ContextMenuTest::PrintRunsThePrintKey() {
    const auto window = OpenWindow();
    QVERIFY(Activate(*window));
    // Print runs by the entry and by Ctrl+P, and each has to count once: 1, then 2. A shortcut
    // that also pressed the plain p key would bring 3.
    Action(*window, Command::kPrint).trigger();
    QCOMPARE(printed_, 1);
    QTest::keyClick(window->windowHandle(), Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(printed_, 2);
    QCOMPARE(window->Controls().tape->Count(), 0);
}

void ContextMenuTest::KeepOnTopIsOffAndUnwrittenByDefault() {
    {
        const auto window = OpenWindow();
        QVERIFY(Activate(*window));
        QVERIFY(!Action(*window, Command::kKeepOnTop).isChecked());
        QVERIFY(!window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        window->close();
    }
    const QSettings stored(SettingsFilePath(), QSettings::IniFormat);
    // Shows that the settings were written at all; without this, the missing Keep on Top key would
    // prove nothing.
    QVERIFY(stored.contains(QStringLiteral("Set/DP")));
    QVERIFY(!stored.contains(QString::fromLatin1(kKeepOnTopKey)));
}

// Three windows in turn share one settings file: the first turns Keep on Top on, the second comes
// up with it on and turns it off, and the third comes up with it off.
void ContextMenuTest::KeepOnTopKeepsThePlaceAndIsRemembered() {
    {
        const auto window = OpenWindow();
        QVERIFY(Activate(*window));
        window->move(window->pos() + QPoint(7, 5));
        const QPoint place = window->pos();
        const Qt::WindowFlags flags = window->windowFlags();
        const QWindow* platformWindow = window->windowHandle();

        Action(*window, Command::kKeepOnTop).trigger();
        QVERIFY(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(window->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
        QCOMPARE(window->windowHandle(), platformWindow);  // changed in place, not made anew
        QVERIFY(window->isActiveWindow());
        QCOMPARE(window->windowFlags() & ~Qt::WindowStaysOnTopHint, flags);
        // QWidget::setWindowFlags hides a widget that is shown, so staying visible through the
        // change needs a check of its own.
        QVERIFY(window->isVisible());
        QCOMPARE(window->pos(), place);
        // Read while the window is still open: the choice is stored when it is made, not at
        // closing. A missing key would give an empty string.
        QCOMPARE(ReadSetting(SettingsFilePath(), QString::fromLatin1(kKeepOnTopKey), {}).toString(),
                 QStringLiteral("1"));
        Type(*window, "7");
        QCOMPARE(window->Controls().display->text(), QStringLiteral("7"));
    }
    {
        const auto window = OpenWindow();
        QVERIFY(Action(*window, Command::kKeepOnTop).isChecked());
        QVERIFY(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(Activate(*window));
        Action(*window, Command::kKeepOnTop).trigger();
        QVERIFY(!window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        // Turned off, the key stays in the file as 0; it is absent while the choice was never
        // made.
        QCOMPARE(ReadSetting(SettingsFilePath(), QString::fromLatin1(kKeepOnTopKey), {}).toString(),
                 QStringLiteral("0"));
    }
    const auto window = OpenWindow();
    QVERIFY(!Action(*window, Command::kKeepOnTop).isChecked());
}

// The names are those Qt gives its platform plugins. A Wayland window has no standard way to ask
// to stay on top, so both Wayland names give false; wayland-egl has its own row because a
// comparison with the bare name wayland would miss it.
void ContextMenuTest::KeepOnTopNeedsAPlatformThatStacks_data() {
    QTest::addColumn<QString>("platform");
    QTest::addColumn<bool>("keepsOnTop");
    QTest::newRow("X11") << QStringLiteral("xcb") << true;
    QTest::newRow("Wayland") << QStringLiteral("wayland") << false;
    QTest::newRow("Wayland, EGL") << QStringLiteral("wayland-egl") << false;
    QTest::newRow("offscreen") << QStringLiteral("offscreen") << true;
}

void ContextMenuTest::KeepOnTopNeedsAPlatformThatStacks() {
    QFETCH(QString, platform);
    QFETCH(bool, keepsOnTop);
    QCOMPARE(PlatformKeepsOnTop(platform), keepsOnTop);
}

// Tooltips of menu entries show only where the menu is told to: the unavailable Keep on Top
// needs it to say why.
void ContextMenuTest::MenuShowsTooltips() {
    const auto window = OpenWindow();
    QVERIFY(Menu(*window).toolTipsVisible());
    // Expects the test to run on a platform that stacks windows, such as offscreen; on Wayland the
    // entry would be unavailable.
    QVERIFY(Action(*window, Command::kKeepOnTop).isEnabled());
}

}  // namespace tallivo::ui::test

QTEST_MAIN(tallivo::ui::test::ContextMenuTest)
#include "context_menu_test.moc"
