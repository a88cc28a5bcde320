// Keys that move: a key held with the mouse, typed, or pressed by a screen reader shows
// pressed on the face, only within its press area, and comes up again; the key still runs
// when the mouse button comes up on it, and other buttons than the left one press nothing.

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QElapsedTimer>
#include <QImage>
#include <QPaintEvent>
#include <QTest>
#include <algorithm>

#include "engine/calculator.h"
#include "tests/support/memory_panel.h"
#include "tests/ui/panel_snapshot.h"
#include "tests/ui/window_fixture.h"
#include "ui/face/click_label.h"
#include "ui/face/panel_label.h"
#include "ui/look/control_table.h"
#include "ui/look/face_picture.h"

namespace tallivo::ui::test {
namespace {

constexpr int kSeven = 7;
constexpr int kMemoryClear = engine::key::kMemoryClear;

// Collects the parts of the window that are repainted.
class PaintSpy final : public QObject {
  public:
    explicit PaintSpy(QWidget& widget) { widget.installEventFilter(this); }
    QRegion painted;

  protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            painted += static_cast<QPaintEvent*>(event)->region();
        }
        return false;
    }
};

QImage Grab(MainWindow& window) {
    return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QImage Crop(const QPixmap& picture, const QRect& area) {
    const qreal scale = picture.devicePixelRatio();
    return picture.toImage()
        .copy(QRect(area.topLeft() * scale, area.size() * scale))
        .convertToFormat(QImage::Format_RGB32);
}

QPoint TargetMiddle(const MainWindow& window, int key) {
    return window.Controls().keys.at(static_cast<std::size_t>(key))->geometry().center();
}

// What key `key`'s press area shows now: "pressed", "up" or "neither".
QString AreaLook(MainWindow& window, int key) {
    const QRect area = KeyPressRect(key);
    const QImage shown = Grab(window).copy(area);
    if (shown == Crop(LoadPressedFacePicture(window.devicePixelRatioF()), area)) {
        return QStringLiteral("pressed");
    }
    if (shown == Crop(LoadFacePicture(window.devicePixelRatioF()), area)) {
        return QStringLiteral("up");
    }
    return QStringLiteral("neither");
}

// The pixels of `after` that differ from `before`, outside `allowed`.
int DifferingOutside(const QImage& before, const QImage& after, const QRect& allowed) {
    int differing = 0;
    for (int y = 0; y < before.height(); ++y) {
        for (int x = 0; x < before.width(); ++x) {
            differing += !allowed.contains(x, y) && before.pixel(x, y) != after.pixel(x, y) ? 1 : 0;
        }
    }
    return differing;
}

// A flash long enough that the pressed look is seen, across grabs of the whole window, on
// any machine however busy.
constexpr std::chrono::milliseconds kSlowFlash{2000};
// How long a check waits for a slow flash to end: far beyond it, as timers run late under load.
constexpr int kFlashEndWaitMs = 30000;

void SetFlashTime(MainWindow& window, std::chrono::milliseconds time) {
    for (ClickLabel* key : window.Controls().keys) {
        key->SetFlashTime(time);
    }
}

bool NoKeyLooksPressed(const MainWindow& window) {
    return std::none_of(window.Controls().keys.begin(), window.Controls().keys.end(),
                        [](const ClickLabel* key) { return key->LooksPressed(); });
}

}  // namespace

class PressedKeyTest final : public WindowFixture {
    Q_OBJECT
  private Q_SLOTS:
    void HeldKeyShowsPressedUntilReleased_data();
    void HeldKeyShowsPressedUntilReleased();
    void KeyComesUpWhileThePointerIsOffIt();
    void OtherButtonsPressNothing_data();
    void OtherButtonsPressNothing();
    void TypedKeyFlashes();
    void FastTypingLeavesNoKeyDown();
    void ScreenReaderPressFlashes();
    void CaptionedKeyPaintsItselfPressed();
};

void PressedKeyTest::HeldKeyShowsPressedUntilReleased_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("7") << kSeven;
    QTest::newRow("Add, two rows tall") << int(engine::key::kAdd);
    QTest::newRow("Clear All, half a row") << int(engine::key::kClearAll);
    QTest::newRow("Print, above the display") << int(engine::key::kPrint);
}

void PressedKeyTest::HeldKeyShowsPressedUntilReleased() {
    QFETCH(int, key);
    const auto window = OpenWindow();
    QVERIFY(Activate(*window));
    MemoryPanel panel;
    engine::Calculator reference(panel);
    reference.SetDecimals(window->Record().Registers().intDP);
    const QPoint target = TargetMiddle(*window, key);
    // The pointer comes to the key first, so that only the press is watched.
    QTest::mouseMove(window->windowHandle(), target);
    QTest::qWait(50);
    const QImage before = Grab(*window);
    const QString unpressed = Snapshot(*window);
    PaintSpy spy(*window);

    QTest::mousePress(window->windowHandle(), Qt::LeftButton, {}, target);
    // Checked before any grab, which paints the whole window.
    QTRY_VERIFY(!spy.painted.isEmpty());
    QVERIFY(KeyPressRect(key).contains(spy.painted.boundingRect()));
    QCOMPARE(AreaLook(*window, key), QStringLiteral("pressed"));
    QCOMPARE(DifferingOutside(before, Grab(*window), KeyPressRect(key)), 0);
    QCOMPARE(Snapshot(*window), unpressed);  // the key runs when it comes up
    QCOMPARE(printed_, 0);

    QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, {}, target);
    reference.PressKey(static_cast<engine::KeyNumber>(key));
    QCOMPARE(AreaLook(*window, key), QStringLiteral("up"));
    QCOMPARE(Snapshot(*window), Snapshot(panel, reference));
    QCOMPARE(printed_, key == engine::key::kPrint ? 1 : 0);
}

void PressedKeyTest::KeyComesUpWhileThePointerIsOffIt() {
    const auto window = OpenWindow();
    QVERIFY(Activate(*window));
    const QPoint onKey = TargetMiddle(*window, kSeven);
    const QPoint offKey(5, 5);
    QTest::mousePress(window->windowHandle(), Qt::LeftButton, {}, onKey);
    QCOMPARE(AreaLook(*window, kSeven), QStringLiteral("pressed"));
    QTest::mouseMove(window->windowHandle(), offKey);
    QCOMPARE(AreaLook(*window, kSeven), QStringLiteral("up"));
    QTest::mouseMove(window->windowHandle(), onKey);
    QCOMPARE(AreaLook(*window, kSeven), QStringLiteral("pressed"));
    QTest::mouseMove(window->windowHandle(), offKey);
    QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, {}, offKey);
    QCOMPARE(AreaLook(*window, kSeven), QStringLiteral("up"));
    QVERIFY(window->Controls().display->text().isEmpty());  // released off the key
}

void PressedKeyTest::OtherButtonsPressNothing_data() {
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::newRow("right") << Qt::RightButton;
    QTest::newRow("middle") << Qt::MiddleButton;
}

void PressedKeyTest::OtherButtonsPressNothing() {
    QFETCH(Qt::MouseButton, button);
    const auto window = OpenWindow();
    QVERIFY(Activate(*window));
    const QImage before = Grab(*window);
    QTest::mousePress(window->windowHandle(), button, {}, TargetMiddle(*window, kSeven));
    QVERIFY(NoKeyLooksPressed(*window));
    QCOMPARE(DifferingOutside(before, Grab(*window), QRect()), 0);
    QTest::mouseRelease(window->windowHandle(), button, {}, TargetMiddle(*window, kSeven));
    QCOMPARE(DifferingOutside(before, Grab(*window), QRect()), 0);
    QVERIFY(window->Controls().display->text().isEmpty());
}

void PressedKeyTest::TypedKeyFlashes() {
    const auto window = OpenWindow();
    QVERIFY(Activate(*window));
    SetFlashTime(*window, kSlowFlash);
    PaintSpy spy(*window);
    QElapsedTimer clock;
    clock.start();
    QTest::keyClick(window->windowHandle(), '7');
    QCOMPARE(window->Controls().display->text(), QStringLiteral("7"));
    // The window repaints the key's area and the display, nothing else of the face; checked
    // before any grab, which paints the whole window.
    QTRY_VERIFY(spy.painted.intersects(KeyPressRect(kSeven)));
    const QRegion beyond =
        spy.painted - KeyPressRect(kSeven) - window->Controls().display->geometry();
    QVERIFY2(beyond.isEmpty(),
             qPrintable(QStringLiteral("also repainted %1 rectangles").arg(beyond.rectCount())));
    QCOMPARE(AreaLook(*window, kSeven), QStringLiteral("pressed"));
    QTRY_COMPARE_WITH_TIMEOUT(AreaLook(*window, kSeven), QStringLiteral("up"), kFlashEndWaitMs);
    // Not before the flash time; the flash is a coarse timer, which may end up to 5% early.
    QVERIFY2(clock.elapsed() >= kSlowFlash.count() * 95 / 100,
             qPrintable(QStringLiteral("came up after %1 ms").arg(clock.elapsed())));
}

void PressedKeyTest::FastTypingLeavesNoKeyDown() {
    const auto window = OpenWindow();
    QVERIFY(Activate(*window));
    SetFlashTime(*window, kSlowFlash);
    // Each key's flash starts over when it is typed again; none outlasts the last one.  Each
    // key is typed 20 times: flashes that added up would hold it down for 20 flash times.
    constexpr int kRounds = 40;
    for (int round = 0; round < kRounds; ++round) {
        QTest::keyClick(window->windowHandle(), round % 2 == 0 ? '7' : '+');
        QVERIFY(window->Controls()
                    .keys.at(round % 2 == 0 ? kSeven : engine::key::kAdd)
                    ->LooksPressed());
    }
    QElapsedTimer clock;
    clock.start();
    QTRY_VERIFY_WITH_TIMEOUT(NoKeyLooksPressed(*window), kFlashEndWaitMs);
    QVERIFY2(clock.elapsed() < kRounds / 2 * kSlowFlash.count() / 2,
             qPrintable(QStringLiteral("came up after %1 ms").arg(clock.elapsed())));
    QCOMPARE(AreaLook(*window, kSeven), QStringLiteral("up"));
    QCOMPARE(AreaLook(*window, engine::key::kAdd), QStringLiteral("up"));
}

void PressedKeyTest::ScreenReaderPressFlashes() {
    const auto window = OpenWindow();
    QVERIFY(Activate(*window));
    QAccessibleInterface* seven =
        QAccessible::queryAccessibleInterface(window->Controls().keys.at(kSeven));
    QVERIFY(seven != nullptr && seven->actionInterface() != nullptr);
    SetFlashTime(*window, kSlowFlash);
    seven->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(window->Controls().display->text(), QStringLiteral("7"));
    QCOMPARE(AreaLook(*window, kSeven), QStringLiteral("pressed"));
    QTRY_COMPARE_WITH_TIMEOUT(AreaLook(*window, kSeven), QStringLiteral("up"), kFlashEndWaitMs);
}

void PressedKeyTest::CaptionedKeyPaintsItselfPressed() {
    const auto window = OpenWindow();
    QVERIFY(Activate(*window));
    const QRect area = KeyPressRect(kMemoryClear);
    const QImage before = Grab(*window);
    QTest::mousePress(window->windowHandle(), Qt::LeftButton, {},
                      TargetMiddle(*window, kMemoryClear));
    const QImage held = Grab(*window);
    QVERIFY(held.copy(area) != before.copy(area));
    QCOMPARE(DifferingOutside(before, held, area), 0);
    QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, {},
                        TargetMiddle(*window, kMemoryClear));
    QCOMPARE(Grab(*window).copy(area), before.copy(area));
}

}  // namespace tallivo::ui::test

QTEST_MAIN(tallivo::ui::test::PressedKeyTest)
#include "pressed_key_test.moc"
