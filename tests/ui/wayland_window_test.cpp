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
    void KeepOnTopIsUnavailableAndSaysWhy();
    void DrawnFrameOffersMinimizeAndCloseOnly();
    void MinimizeButtonMinimizesTheFrame();
    void FrameFollowsTheDocumentsTitle();
    void CloseStoresTheSettingAndTheKeptTape_data();
    void CloseStoresTheSettingAndTheKeptTape();
};

void WaylandWindowTest::initTestCase() {
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));
}

void WaylandWindowTest::KeepOnTopIsUnavailableAndSaysWhy() {
    WriteSettingsFile("[Set]\nOnTop=1\n");
    {
        const auto window = OpenWindow();
        QVERIFY(Show(*window));
        QAction& onTop = window->Commands().Actions()[Command::kKeepOnTop];
        QVERIFY(!onTop.isEnabled());
        QVERIFY(!onTop.isChecked());
        QCOMPARE(onTop.toolTip(), QString::fromUtf8(kKeepOnTopUnavailableTip));
        QVERIFY(window->Commands().ContextMenu().Menu().toolTipsVisible());
        QVERIFY(!window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QTest::keyClick(window->windowHandle(), Qt::Key_T, Qt::ControlModifier);
        QVERIFY(!onTop.isChecked());
        QVERIFY(window->windowHandle()->close());
    }
    // Left as stored, for the next run on a desktop that stacks.
    QCOMPARE(ReadSetting(SettingsFilePath(), QString::fromLatin1(kKeepOnTopKey), {}).toString(),
             QStringLiteral("1"));
}

void WaylandWindowTest::DrawnFrameOffersMinimizeAndCloseOnly() {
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

    const TitleBar& bar = frame.TitleBar();
    QCOMPARE(
        bar.findChildren<QAbstractButton*>(),
        (QList<QAbstractButton*>{&bar.MenuButton(), &bar.MinimizeButton(), &bar.CloseButton()}));
    QList<QAction*> menuEntries = bar.WindowMenu().actions();
    menuEntries.removeIf([](const QAction* entry) { return entry->isSeparator(); });
    QCOMPARE(menuEntries, (QList<QAction*>{&bar.MinimizeAction(), &bar.CloseAction()}));
    QCOMPARE(bar.findChild<QLabel*>(QStringLiteral("titleText"))->text(), window->windowTitle());
    QCOMPARE(handle.title(), QStringLiteral("Tallivo"));
    for (const QAbstractButton* button :
         {&bar.MenuButton(), &bar.MinimizeButton(), &bar.CloseButton()}) {
        QVERIFY(button->isVisible());
        QCOMPARE(button->focusPolicy(), Qt::NoFocus);
    }

    // The face keeps its size, below the bar, and its focused control.
    QCOMPARE(bar.geometry(), QRect(0, 0, kClientSize.width(), TitleBar::kHeight));
    QCOMPARE(window->geometry(), QRect(QPoint(0, TitleBar::kHeight), kClientSize));
    QCOMPARE(frame.size(), kClientSize + QSize(0, TitleBar::kHeight));
    QCOMPARE(frame.focusWidget(), window->Controls().tape);
}

void WaylandWindowTest::MinimizeButtonMinimizesTheFrame() {
    const auto window = OpenWindow();
    DrawnFrame frame(*window);
    QVERIFY(Show(frame));
    frame.TitleBar().MinimizeButton().click();
    QVERIFY(frame.isMinimized());
    QVERIFY(window->isVisibleTo(&frame));
}

// An open document's name and its modified marker reach the compositor and the drawn bar.
void WaylandWindowTest::FrameFollowsTheDocumentsTitle() {
    const auto window = OpenWindow();
    DrawnFrame frame(*window);
    QVERIFY(Show(frame));
    const auto* shown = frame.TitleBar().findChild<QLabel*>(QStringLiteral("titleText"));
    window->setWindowTitle(QStringLiteral("Receipts.tallivo[*] – Tallivo"));
    QCOMPARE(shown->text(), QStringLiteral("Receipts.tallivo – Tallivo"));
    QCOMPARE(frame.windowHandle()->title(), QStringLiteral("Receipts.tallivo – Tallivo"));
    window->setWindowModified(true);
    QCOMPARE(shown->text(), QStringLiteral("Receipts.tallivo* – Tallivo"));
    QCOMPARE(frame.windowHandle()->title(), QStringLiteral("Receipts.tallivo* – Tallivo"));
    window->setWindowModified(false);
    window->setWindowTitle(QStringLiteral("Tallivo"));
    QCOMPARE(shown->text(), QStringLiteral("Tallivo"));
    QCOMPARE(frame.windowHandle()->title(), QStringLiteral("Tallivo"));
}

void WaylandWindowTest::CloseStoresTheSettingAndTheKeptTape_data() {
    QTest::addColumn<CloseBy>("closeBy");
    QTest::newRow("window system") << CloseBy::kWindowSystem;
    QTest::newRow("window system, drawn frame") << CloseBy::kWindowSystemOnFrame;
    QTest::newRow("drawn Close button") << CloseBy::kFrameCloseButton;
}

void WaylandWindowTest::CloseStoresTheSettingAndTheKeptTape() {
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
        window->KeepTapeAction()->trigger();
        QVERIFY(window->KeepTapeAction()->isChecked());
        window->Controls().decimalOptions.at(2)->click();
        Type(*window, "12+3+");
        shown = TapeLines(*window->Controls().tape);
        QCOMPARE(shown, TypicalRoadTape().mid(0, 2));
        if (closeBy == CloseBy::kFrameCloseButton) {
            frame->TitleBar().CloseButton().click();
        } else {
            QVERIFY(topLevel->windowHandle()->close());
        }
        QVERIFY(!topLevel->isVisible());
        QVERIFY(!window->isVisible());
    }
    QCOMPARE(StoredDecimalText(), QStringLiteral("2"));
    const auto next = OpenWindow();
    QCOMPARE(TapeLines(*next->Controls().tape), shown);
}

}  // namespace tallivo::ui::test

QTEST_MAIN(tallivo::ui::test::WaylandWindowTest)
#include "wayland_window_test.moc"
