// The window on a Wayland compositor (wayland_test.sh runs it under weston): Keep on Top is
// unavailable there and says why; the frame the program draws there offers Minimize and Close
// only, with the face unchanged below it; and every close, through the window system or the
// drawn Close button, stores the decimal setting and the kept tape as on X11.

#include <QAbstractButton>
#include <QAction>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QTest>
#include <QWindow>
#include <memory>

#include "tests/ui/tape_view_probe.h"
#include "tests/ui/window_fixture.h"
#include "ui/commands/context_menu.h"
#include "ui/commands/window_actions.h"
#include "ui/desktop/drawn_frame.h"
#include "ui/desktop/title_bar.h"
#include "ui/look/control_table.h"
#include "ui/settings/keep_on_top.h"
#include "ui/settings/settings_file.h"
#include "ui/tape/tape_view.h"

namespace tallivo::ui::test {
namespace {

bool Show(QWidget& window) {
    window.show();
    return QTest::qWaitForWindowExposed(&window);
}

// How a close reaches the window: its own top-level closed by the window system (Qt's drawn
// frame), or inside the program's drawn frame, closed by the window system or by the frame's
// Close button.
enum class CloseBy { kWindowSystem, kWindowSystemOnFrame, kFrameCloseButton };

}  // namespace

class WaylandWindowTest final : public WindowFixture {
    Q_OBJECT
  private Q_SLOTS:
    void initTestCase();
    void keepOnTopIsUnavailableAndSaysWhy();
    void drawnFrameOffersMinimizeAndCloseOnly();
    void minimizeButtonMinimizesTheFrame();
    void closeStoresTheSettingAndTheKeptTape_data();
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

void WaylandWindowTest::drawnFrameOffersMinimizeAndCloseOnly() {
    const auto window = OpenWindow();
    DrawnFrame frame(*window);
    QVERIFY(ProgramDrawsFrame(QGuiApplication::platformName()));
    QVERIFY(Show(frame));
    QWindow& handle = *frame.windowHandle();
    // Qt draws no frame of its own around it, so nothing offers Maximize but the drawn bar.
    QVERIFY(handle.flags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(!handle.flags().testFlag(Qt::WindowMaximizeButtonHint));
    QCOMPARE(handle.frameMargins(), QMargins());
    QCOMPARE(handle.minimumSize(), handle.maximumSize());

    const TitleBar& bar = frame.titleBar();
    QCOMPARE(
        bar.findChildren<QAbstractButton*>(),
        (QList<QAbstractButton*>{&bar.menuButton(), &bar.minimizeButton(), &bar.closeButton()}));
    QList<QAction*> menuEntries = bar.windowMenu().actions();
    menuEntries.removeIf([](const QAction* entry) { return entry->isSeparator(); });
    QCOMPARE(menuEntries, (QList<QAction*>{&bar.minimizeAction(), &bar.closeAction()}));
    QCOMPARE(bar.findChild<QLabel*>(QStringLiteral("titleText"))->text(), window->windowTitle());
    QCOMPARE(handle.title(), QStringLiteral("Tallivo"));
    for (const QAbstractButton* button :
         {&bar.menuButton(), &bar.minimizeButton(), &bar.closeButton()}) {
        QVERIFY(button->isVisible());
        QCOMPARE(button->focusPolicy(), Qt::NoFocus);
    }

    // The face keeps its size, below the bar, and its focused control.
    QCOMPARE(bar.geometry(), QRect(0, 0, kClientSize.width(), TitleBar::kHeight));
    QCOMPARE(window->geometry(), QRect(QPoint(0, TitleBar::kHeight), kClientSize));
    QCOMPARE(frame.size(), kClientSize + QSize(0, TitleBar::kHeight));
    QCOMPARE(frame.focusWidget(), window->controls().tape);
}

void WaylandWindowTest::minimizeButtonMinimizesTheFrame() {
    const auto window = OpenWindow();
    DrawnFrame frame(*window);
    QVERIFY(Show(frame));
    frame.titleBar().minimizeButton().click();
    QVERIFY(frame.isMinimized());
    QVERIFY(window->isVisibleTo(&frame));
}

void WaylandWindowTest::closeStoresTheSettingAndTheKeptTape_data() {
    QTest::addColumn<CloseBy>("closeBy");
    QTest::newRow("window system") << CloseBy::kWindowSystem;
    QTest::newRow("window system, drawn frame") << CloseBy::kWindowSystemOnFrame;
    QTest::newRow("drawn Close button") << CloseBy::kFrameCloseButton;
}

void WaylandWindowTest::closeStoresTheSettingAndTheKeptTape() {
    QFETCH(const CloseBy, closeBy);
    QStringList shown;
    {
        const auto window = OpenWindow();
        std::unique_ptr<DrawnFrame> frame;
        QWidget* topLevel = window.get();
        if (closeBy != CloseBy::kWindowSystem) {
            frame = std::make_unique<DrawnFrame>(*window);
            topLevel = frame.get();
        }
        QVERIFY(Show(*topLevel));
        window->keepTapeAction()->trigger();
        QVERIFY(window->keepTapeAction()->isChecked());
        window->controls().decimalOptions.at(2)->click();
        Type(*window, "12+3+");
        shown = TapeLines(*window->controls().tape);
        QCOMPARE(shown, TypicalRoadTape().mid(0, 2));
        if (closeBy == CloseBy::kFrameCloseButton) {
            frame->titleBar().closeButton().click();
        } else {
            QVERIFY(topLevel->windowHandle()->close());
        }
        QVERIFY(!topLevel->isVisible());
        QVERIFY(!window->isVisible());
    }
    QCOMPARE(StoredDecimalText(), QStringLiteral("2"));
    const auto next = OpenWindow();
    QCOMPARE(TapeLines(*next->controls().tape), shown);
}

}  // namespace tallivo::ui::test

QTEST_MAIN(tallivo::ui::test::WaylandWindowTest)
#include "wayland_window_test.moc"
