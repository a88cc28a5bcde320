// The face's controls against the layout they were drawn for: place, text and tooltip of
// every control, and what the window makes of them.

#include <QRadioButton>
#include <QTest>

#include "tests/ui/window_fixture.h"
#include "ui/control_table.h"
#include "ui/face_picture.h"
#include "ui/qt_text.h"
#include "ui/tape_view.h"

namespace tallivo::ui::test {
namespace {

const ControlRow* FindRow(const QString& objectName) {
    for (const ControlRow& control : ControlTable()) {
        if (ObjectName(control) == objectName) {
            return &control;
        }
    }
    return nullptr;
}

}  // namespace

class ControlTableTest final : public WindowFixture {
    Q_OBJECT
  private slots:
    void eachControlHasItsPlaceTextAndTooltip_data();
    void eachControlHasItsPlaceTextAndTooltip();
    void noTwoControlsOverlap();
    void onlyTapeAndOptionsTakeFocusAndFocusStartsOnTape();
    void windowIsFixedWithoutMaximize();
    void facePictureKeepsItsSizeOnDenseScreens_data();
    void facePictureKeepsItsSizeOnDenseScreens();
};

void ControlTableTest::eachControlHasItsPlaceTextAndTooltip_data() {
    QTest::addColumn<QRect>("pixels");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("tooltip");
    QTest::addColumn<QString>("accessibleName");

    // The layout in pixels at 15 twips per pixel, as the face picture was photographed.
    QTest::newRow("optDP4") << QRect(146, 305, 14, 15) << "Option1"
                            << " Float "
                            << "Float";
    QTest::newRow("optDP3") << QRect(132, 305, 14, 15) << "Option1"
                            << " Fixed 3 "
                            << "Fixed 3";
    QTest::newRow("optDP2") << QRect(118, 305, 14, 15) << "Option1"
                            << " Fixed 2 "
                            << "Fixed 2";
    QTest::newRow("optDP1") << QRect(104, 305, 14, 15) << "Option1"
                            << " Fixed 1 "
                            << "Fixed 1";
    QTest::newRow("optDP0") << QRect(90, 305, 14, 15) << "Option1"
                            << " Fixed 0 "
                            << "Fixed 0";
    QTest::newRow("lstOut") << QRect(165, 8, 150, 184) << ""
                            << ""
                            << "Tape";
    QTest::newRow("lblDP4") << QRect(150, 324, 6, 13) << "F"
                            << " Float "
                            << "Float";
    QTest::newRow("lblDP3") << QRect(136, 324, 6, 13) << "3"
                            << " Fixed 3 "
                            << "Fixed 3";
    QTest::newRow("lblDP2") << QRect(122, 324, 6, 13) << "2"
                            << " Fixed 2 "
                            << "Fixed 2";
    QTest::newRow("lblDP1") << QRect(108, 324, 6, 13) << "1"
                            << " Fixed 1 "
                            << "Fixed 1";
    QTest::newRow("lblDP0") << QRect(94, 324, 6, 13) << "0"
                            << " Fixed 0 "
                            << "Fixed 0";
    QTest::newRow("lblMem") << QRect(109, 266, 15, 20) << ""
                            << ""
                            << "Memory";
    QTest::newRow("lblKey25") << QRect(307, 367, 33, 17) << "MC"
                              << " Clear Memory (l) "
                              << "Clear Memory";
    QTest::newRow("lblKey24") << QRect(353, 367, 33, 17) << "MR"
                              << " Recall Memory (r)"
                              << "Recall Memory";
    QTest::newRow("lblKey27") << QRect(358, 263, 13, 24) << ">"
                              << " Backspace "
                              << "Backspace";
    QTest::newRow("lblOpr") << QRect(135, 266, 23, 20) << ""
                            << ""
                            << "Operator";
    QTest::newRow("lblKey26") << QRect(102, 210, 38, 17) << ""
                              << " Print (p) "
                              << "Print";
    QTest::newRow("lblKey23") << QRect(353, 398, 33, 28) << ""
                              << " Subtract from Memory (<)  "
                              << "Subtract from Memory";
    QTest::newRow("lblKey22") << QRect(353, 432, 33, 28) << ""
                              << " Add to Memory (>) "
                              << "Add to Memory";
    QTest::newRow("lblKey21") << QRect(354, 468, 33, 28) << ""
                              << " Sub Total (s) "
                              << "Sub Total";
    QTest::newRow("lblKey20") << QRect(355, 502, 33, 28) << ""
                              << " Grand Total (g) "
                              << "Grand Total";
    QTest::newRow("lblKey19") << QRect(307, 398, 33, 28) << ""
                              << " Percent "
                              << "Percent";
    QTest::newRow("lblKey18") << QRect(307, 433, 33, 28) << ""
                              << " Subtract "
                              << "Subtract";
    QTest::newRow("lblKey17") << QRect(309, 468, 33, 64) << ""
                              << " Add "
                              << "Add";
    QTest::newRow("lblKey16") << QRect(100, 376, 33, 16) << ""
                              << " Clear All (c) "
                              << "Clear All";
    QTest::newRow("lblKey15") << QRect(99, 398, 33, 28) << ""
                              << " Divide "
                              << "Divide";
    QTest::newRow("lblKey14") << QRect(96, 433, 33, 28) << ""
                              << " Equals "
                              << "Equals";
    QTest::newRow("lblKey13") << QRect(97, 468, 33, 28) << ""
                              << " Times "
                              << "Times";
    QTest::newRow("lblKey12") << QRect(95, 504, 33, 28) << ""
                              << " Clear Entry (e) "
                              << "Clear Entry";
    QTest::newRow("lblKey11") << QRect(248, 505, 33, 28) << ""
                              << ""
                              << "Decimal Point";
    QTest::newRow("lblKey10") << QRect(202, 505, 33, 28) << ""
                              << ""
                              << "00";
    QTest::newRow("lblKey9") << QRect(246, 399, 33, 28) << ""
                             << ""
                             << "9";
    QTest::newRow("lblKey8") << QRect(203, 399, 33, 28) << ""
                             << ""
                             << "8";
    QTest::newRow("lblKey7") << QRect(157, 399, 33, 28) << ""
                             << ""
                             << "7";
    QTest::newRow("lblKey6") << QRect(247, 433, 33, 28) << ""
                             << ""
                             << "6";
    QTest::newRow("lblKey5") << QRect(201, 432, 33, 28) << ""
                             << ""
                             << "5";
    QTest::newRow("lblKey4") << QRect(157, 433, 33, 28) << ""
                             << ""
                             << "4";
    QTest::newRow("lblKey3") << QRect(247, 469, 33, 28) << ""
                             << ""
                             << "3";
    QTest::newRow("lblKey2") << QRect(202, 469, 33, 28) << ""
                             << ""
                             << "2";
    QTest::newRow("lblKey1") << QRect(157, 469, 33, 28) << ""
                             << ""
                             << "1";
    QTest::newRow("lblOut") << QRect(159, 259, 188, 36) << ""
                            << ""
                            << "Display";
    QTest::newRow("lblKey0") << QRect(152, 503, 33, 28) << ""
                             << ""
                             << "0";
}

void ControlTableTest::eachControlHasItsPlaceTextAndTooltip() {
    QFETCH(QRect, pixels);
    QFETCH(QString, text);
    QFETCH(QString, tooltip);
    QFETCH(QString, accessibleName);
    const QString name = QString::fromLatin1(QTest::currentDataTag());

    const ControlRow* row = FindRow(name);
    QVERIFY2(row != nullptr, "the control is missing from the table");
    QCOMPARE(PixelRect(*row), pixels);
    QCOMPARE(ToQString(row->text), text);
    QCOMPARE(ToQString(row->tooltip), tooltip);

    const auto window = OpenWindow();
    const auto* widget = window->findChild<QWidget*>(name);
    QVERIFY(widget != nullptr);
    QCOMPARE(widget->geometry(), pixels);
    QCOMPARE(widget->toolTip(), tooltip);
    QCOMPARE(widget->accessibleName(), accessibleName);
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        QCOMPARE(button->text(), text);
    }
    QCOMPARE(widget->autoFillBackground(), name.startsWith(u"optDP") || name == u"lstOut" ||
                                               name == u"lblKey24" || name == u"lblKey25");
}

void ControlTableTest::noTwoControlsOverlap() {
    const auto table = ControlTable();
    QCOMPARE(table.size(), std::size_t{42});
    for (std::size_t a = 0; a < table.size(); ++a) {
        for (std::size_t b = a + 1; b < table.size(); ++b) {
            QVERIFY2(!PixelRect(table[a]).intersects(PixelRect(table[b])),
                     qPrintable(QStringLiteral("%1(%2) overlaps %3(%4)")
                                    .arg(ToQString(table[a].name))
                                    .arg(table[a].index)
                                    .arg(ToQString(table[b].name))
                                    .arg(table[b].index)));
        }
    }
}

void ControlTableTest::onlyTapeAndOptionsTakeFocusAndFocusStartsOnTape() {
    const auto window = OpenWindow();
    QVERIFY(Activate(*window));
    QCOMPARE(QApplication::focusWidget(), window->controls().tape);
    for (const QWidget* control :
         window->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        const bool focusable = control->focusPolicy() != Qt::NoFocus;
        const bool mayFocus = qobject_cast<const TapeView*>(control) != nullptr ||
                              qobject_cast<const QRadioButton*>(control) != nullptr;
        QVERIFY2(focusable == mayFocus, qPrintable(control->objectName()));
    }
}

void ControlTableTest::windowIsFixedWithoutMaximize() {
    const auto window = OpenWindow();
    QCOMPARE(window->windowTitle(), QStringLiteral("Tallivo"));
    QCOMPARE(window->size(), QSize(476, 595));
    QCOMPARE(window->minimumSize(), window->maximumSize());
    const Qt::WindowFlags flags = window->windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!window->windowIcon().isNull());
    QCOMPARE(window->palette().color(QPalette::Window), QColor(Qt::white));
}

void ControlTableTest::facePictureKeepsItsSizeOnDenseScreens_data() {
    QTest::addColumn<qreal>("screenRatio");
    QTest::addColumn<QSize>("pixels");
    QTest::newRow("ordinary screen") << qreal(1.0) << QSize(477, 595);
    QTest::newRow("2x screen") << qreal(2.0) << QSize(954, 1190);
    QTest::newRow("1.5x screen takes the 2x picture") << qreal(1.5) << QSize(954, 1190);
}

void ControlTableTest::facePictureKeepsItsSizeOnDenseScreens() {
    QFETCH(qreal, screenRatio);
    QFETCH(QSize, pixels);
    const QPixmap face = LoadFacePicture(screenRatio);
    QCOMPARE(face.size(), pixels);
    // Drawn at the same place and size on every screen: the controls stay on their keys.
    QCOMPARE(face.deviceIndependentSize().toSize(), QSize(477, 595));
}

}  // namespace tallivo::ui::test

QTEST_MAIN(tallivo::ui::test::ControlTableTest)
#include "control_table_test.moc"
