// The load step puts the window's outer frame in the middle of the whole screen.

#include <QScreen>
#include <QTest>

#include "tests/ui/window_fixture.h"
#include "ui/desktop/window_placement.h"

namespace tallivo::ui::test {

// Checks the arithmetic that centres a window on a screen, then the result on a real window. The
// table-driven tests call CentredFramePosition and CentredClientPosition with fixed rectangles, so
// they do not depend on the screen they run on; each _data method supplies the rows for the test
// of the same name. The last test opens the window and measures where its frame ended up.
class PlacementTest final : public WindowFixture {
    Q_OBJECT
  private Q_SLOTS:
    void CentredFramePosition_data();
    void CentredFramePosition();
    void CentredClientPosition_data();
    void CentredClientPosition();
    void NewWindowIsInTheMiddleOfTheScreen();
};

void PlacementTest::CentredFramePosition_data() {
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QPoint>("expected");
    // A 3-pixel frame and a 29-pixel title bar around the 476 x 595 client area.
    QTest::newRow("1024x768") << QRect(0, 0, 1024, 768) << QSize(482, 627) << QPoint(271, 70);
    // Half of the spare height, (1080 - 627) / 2 = 226.5, is rounded down to 226.
    QTest::newRow("1920x1080") << QRect(0, 0, 1920, 1080) << QSize(482, 627) << QPoint(719, 226);
    // The screen's own origin is added: 1920 + (1280 - 476) / 2 = 2322.
    QTest::newRow("second screen on the right")
        << QRect(1920, 0, 1280, 1024) << QSize(476, 595) << QPoint(2322, 214);
    // Negative halves round down too, not towards zero: (480 - 627) / 2 = -73.5 gives -74, where
    // plain integer division would give -73.
    QTest::newRow("screen smaller than the window, not clamped")
        << QRect(0, 0, 400, 480) << QSize(482, 627) << QPoint(-41, -74);
}

void PlacementTest::CentredFramePosition() {
    QFETCH(QRect, screen);
    QFETCH(QSize, frame);
    QFETCH(QPoint, expected);
    QCOMPARE(ui::CentredFramePosition(screen, frame), expected);
}

void PlacementTest::CentredClientPosition_data() {
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<QPoint>("expected");
    // The client area goes inside the frame that CentredFramePosition places.
    QTest::newRow("3-pixel frame, 29-pixel title bar")
        << QRect(0, 0, 1024, 768) << QMargins(3, 29, 3, 3) << QPoint(274, 99);
    QTest::newRow("openbox's 1-pixel frame, 20-pixel title bar")
        << QRect(0, 0, 1024, 768) << QMargins(1, 20, 1, 1) << QPoint(274, 96);
    QTest::newRow("no frame") << QRect(0, 0, 1024, 768) << QMargins() << QPoint(274, 86);
    // The frame is 478 x 616, so its corner is at 401, 768 + 204 = 972; the margins of 1 and 20
    // then give 402, 992.
    QTest::newRow("second screen below")
        << QRect(0, 768, 1280, 1024) << QMargins(1, 20, 1, 1) << QPoint(402, 992);
}

void PlacementTest::CentredClientPosition() {
    QFETCH(QRect, screen);
    QFETCH(QMargins, frame);
    QFETCH(QPoint, expected);
    const QSize client(476, 595);
    QCOMPARE(ui::CentredClientPosition(screen, client, frame), expected);
    // The frame's corner is where CentredFramePosition puts it.
    QCOMPARE(expected - QPoint(frame.left(), frame.top()),
             ui::CentredFramePosition(screen, client.grownBy(frame)));
}

void PlacementTest::NewWindowIsInTheMiddleOfTheScreen() {
    const auto window = OpenWindow();
    const QRect screen = window->screen()->geometry();
    // Centres are compared in whole pixels, so rounding may shift them slightly; the limit below
    // is on both axes together, so 1,1 passes and 2,1 fails.
    const QPoint offCentre = window->frameGeometry().center() - screen.center();
    QVERIFY2(
        offCentre.manhattanLength() <= 2,
        qPrintable(
            QStringLiteral("frame centre is off by %1,%2").arg(offCentre.x()).arg(offCentre.y())));
}

}  // namespace tallivo::ui::test

QTEST_MAIN(tallivo::ui::test::PlacementTest)
#include "placement_test.moc"
