// The window on a Wayland compositor (wayland_test.sh runs it under weston): Keep on Top is
// unavailable there and says why, and a close through the window system, as the title bar's
// Close button sends it, stores the decimal setting and the kept tape as on X11.

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QRadioButton>
#include <QTest>
#include <QWindow>

#include "tests/ui/window_fixture.h"
#include "ui/commands/context_menu.h"
#include "ui/commands/window_actions.h"
#include "ui/settings/keep_on_top.h"
#include "ui/settings/settings_file.h"
#include "ui/tape/tape_view.h"

namespace tallivo::ui::test {
namespace {

bool Show(MainWindow& window) {
    window.show();
    return QTest::qWaitForWindowExposed(&window);
}

void Type(MainWindow& window, const char* keys) {
    for (const char* key = keys; *key != '\0'; ++key) {
        QTest::keyClick(window.windowHandle(), *key);
    }
}

}  // namespace

class WaylandWindowTest final : public WindowFixture {
    Q_OBJECT
  private slots:
    void initTestCase();
    void keepOnTopIsUnavailableAndSaysWhy();
    void closeStoresTheSettingAndTheKeptTape();
};

void WaylandWindowTest::initTestCase() {
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));
}

void WaylandWindowTest::keepOnTopIsUnavailableAndSaysWhy() {
    WriteSettingsFile("[Set]\nOnTop=1\n");
    {
        const auto window = OpenWindow();
        QVERIFY(Show(*window));
        QAction& onTop = window->commands().actions()[Command::kKeepOnTop];
        QVERIFY(!onTop.isEnabled());
        QVERIFY(!onTop.isChecked());
        QCOMPARE(onTop.toolTip(), QString::fromUtf8(kKeepOnTopUnavailableTip));
        QVERIFY(window->commands().contextMenu().menu().toolTipsVisible());
        QVERIFY(!window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QTest::keyClick(window->windowHandle(), Qt::Key_T, Qt::ControlModifier);
        QVERIFY(!onTop.isChecked());
        QVERIFY(window->windowHandle()->close());
    }
    // Left as stored, for the next run on a desktop that stacks.
    QCOMPARE(ReadSetting(SettingsFilePath(), QString::fromLatin1(kKeepOnTopKey), {}).toString(),
             QStringLiteral("1"));
}

void WaylandWindowTest::closeStoresTheSettingAndTheKeptTape() {
    QStringList shown;
    {
        const auto window = OpenWindow();
        QVERIFY(Show(*window));
        window->keepTapeAction()->trigger();
        QVERIFY(window->keepTapeAction()->isChecked());
        window->controls().decimalOptions.at(2)->click();
        Type(*window, "12+3+");
        shown = window->controls().tape->Lines();
        QCOMPARE(shown, TypicalRoadTape().mid(0, 2));
        QVERIFY(window->windowHandle()->close());
        QVERIFY(!window->isVisible());
    }
    QCOMPARE(StoredDecimalText(), QStringLiteral("2"));
    const auto next = OpenWindow();
    QCOMPARE(next->controls().tape->Lines(), shown);
}

}  // namespace tallivo::ui::test

QTEST_MAIN(tallivo::ui::test::WaylandWindowTest)
#include "wayland_window_test.moc"
