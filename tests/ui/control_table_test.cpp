// What the window makes of the control table: every control where the table puts it, with
// its text, tooltip and accessible name, and the window around them.

#include <QRadioButton>
#include <QTest>

#include "tests/ui/window_fixture.h"
#include "ui/face/panel_label.h"
#include "ui/look/control_table.h"
#include "ui/look/face_picture.h"
#include "ui/look/qt_text.h"
#include "ui/tape/tape_view.h"

namespace tallivo::ui::test {
namespace {

// Checks the window against the control table: the controls' places, texts, tooltips and names,
// their colours and focus, the frame around them and the face picture. The main test runs once for
// each control, with the object name as the row's tag, and uses that name to find both the table
// row and the widget. Texts are written out here a second time, so a change in the table alone
// fails, while places are taken from the table and compared with the widget. The tests of the
// window's contents open one each; the picture test needs none.
const ControlRow* FindRow(const QString& objectName) {
    for (const ControlRow& control : ControlTable()) {
        if (ObjectName(control) == objectName) {
            return &control;
        }
    }
    return nullptr;
}

}  // namespace

// In the tests of places and colours a row's tag doubles as the control's object name. It is
// looked up and not just printed, so renaming a tag changes what is tested.
class ControlTableTest final : public WindowFixture {
    Q_OBJECT
  private Q_SLOTS:
    void EachControlHasItsPlaceTextAndTooltip_data();
    void EachControlHasItsPlaceTextAndTooltip();
    void OpaqueControlsHaveTheirColours_data();
    void OpaqueControlsHaveTheirColours();
    void OnlyTapeDisplayAndOptionsTakeFocusAndFocusStartsOnTape();
    void WindowIsFixedWithoutMaximize();
    void FacePictureKeepsItsSizeOnDenseScreens_data();
    void FacePictureKeepsItsSizeOnDenseScreens();
};

void ControlTableTest::EachControlHasItsPlaceTextAndTooltip_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("tooltip");
    QTest::addColumn<QString>("accessibleName");

    // The texts character for character; the places come from the table.
    QTest::newRow("optDP4") << "Option1"
                            << " Float "
                            << "Float";
    // The options share the text Option1, while the captions F and 3 to 0 belong to the lblDP
    // labels further down. An option and its caption have the same tooltip and the same accessible
    // name.
    QTest::newRow("optDP3") << "Option1"
                            << " Fixed 3 "
                            << "Fixed 3";
    QTest::newRow("optDP2") << "Option1"
                            << " Fixed 2 "
                            << "Fixed 2";
    QTest::newRow("optDP1") << "Option1"
                            << " Fixed 1 "
                            << "Fixed 1";
    QTest::newRow("optDP0") << "Option1"
                            << " Fixed 0 "
                            << "Fixed 0";
    QTest::newRow("lstOut") << ""
                            << ""
                            << "Tape";
    QTest::newRow("lblDP4") << "F"
                            << " Float "
                            << "Float";
    QTest::newRow("lblDP3") << "3"
                            << " Fixed 3 "
                            << "Fixed 3";
    QTest::newRow("lblDP2") << "2"
                            << " Fixed 2 "
                            << "Fixed 2";
    QTest::newRow("lblDP1") << "1"
                            << " Fixed 1 "
                            << "Fixed 1";
    QTest::newRow("lblDP0") << "0"
                            << " Fixed 0 "
                            << "Fixed 0";
    QTest::newRow("lblMem") << ""
                            << ""
                            << "Memory";
    // MC, MR and > are the lblKey rows with a text. The other keys have an empty one, so the
    // accessible name is what tells a screen reader which key it is.
    QTest::newRow("lblKey25") << "MC"
                              << " Clear Memory (l) "
                              << "Clear Memory";
    // The spaces in the tooltips belong to the expected text: there is none after this one and
    // there are two after Subtract from Memory, and the comparison is exact.
    QTest::newRow("lblKey24") << "MR"
                              << " Recall Memory (r)"
                              << "Recall Memory";
    QTest::newRow("lblKey27") << ">"
                              << " Backspace "
                              << "Backspace";
    QTest::newRow("lblOpr") << ""
                            << ""
                            << "Operator";
    QTest::newRow("lblKey26") << ""
                              << " Print (p) "
                              << "Print";
    QTest::newRow("lblKey23") << ""
                              << " Subtract from Memory (<)  "
                              << "Subtract from Memory";
    QTest::newRow("lblKey22") << ""
                              << " Add to Memory (>) "
                              << "Add to Memory";
    QTest::newRow("lblKey21") << ""
                              << " Sub Total (s) "
                              << "Sub Total";
    QTest::newRow("lblKey20") << ""
                              << " Grand Total (g) "
                              << "Grand Total";
    QTest::newRow("lblKey19") << ""
                              << " Percent "
                              << "Percent";
    QTest::newRow("lblKey18") << ""
                              << " Subtract "
                              << "Subtract";
    QTest::newRow("lblKey17") << ""
                              << " Add "
                              << "Add";
    QTest::newRow("lblKey16") << ""
                              << " Clear All (c) "
                              << "Clear All";
    QTest::newRow("lblKey15") << ""
                              << " Divide "
                              << "Divide";
    QTest::newRow("lblKey14") << ""
                              << " Equals "
                              << "Equals";
    QTest::newRow("lblKey13") << ""
                              << " Times "
                              << "Times";
    QTest::newRow("lblKey12") << ""
                              << " Clear Entry (e) "
                              << "Clear Entry";
    QTest::newRow("lblKey11") << ""
                              << ""
                              << "Decimal Point";
    QTest::newRow("lblKey10") << ""
                              << ""
                              << "00";
    QTest::newRow("lblKey9") << ""
                             << ""
                             << "9";
    QTest::newRow("lblKey8") << ""
                             << ""
                             << "8";
    QTest::newRow("lblKey7") << ""
                             << ""
                             << "7";
    QTest::newRow("lblKey6") << ""
                             << ""
                             << "6";
    QTest::newRow("lblKey5") << ""
                             << ""
                             << "5";
    QTest::newRow("lblKey4") << ""
                             << ""
                             << "4";
    QTest::newRow("lblKey3") << ""
                             << ""
                             << "3";
    QTest::newRow("lblKey2") << ""
                             << ""
                             << "2";
    QTest::newRow("lblKey1") << ""
                             << ""
                             << "1";
    QTest::newRow("lblOut") << ""
                            << ""
                            << "Display";
    QTest::newRow("lblKey0") << ""
                             << ""
                             << "0";
}

void ControlTableTest::EachControlHasItsPlaceTextAndTooltip() {
    QFETCH(QString, text);
    QFETCH(QString, tooltip);
    QFETCH(QString, accessibleName);
    const QString name = QString::fromLatin1(QTest::currentDataTag());

    // The table is compared with the texts first and the widget afterwards, so the failing line
    // tells whether the table or the window built from it has changed.
    const ControlRow* row = FindRow(name);
    QVERIFY2(row != nullptr, "the control is missing from the table");
    QCOMPARE(ToQString(row->text), text);
    QCOMPARE(ToQString(row->tooltip), tooltip);

    const auto window = OpenWindow();
    const auto* widget = window->findChild<QWidget*>(name);
    QVERIFY(widget != nullptr);
    QCOMPARE(widget->geometry(), PixelRect(*row));
    QCOMPARE(widget->toolTip(), tooltip);
    QCOMPARE(widget->accessibleName(), accessibleName);
    // The widget's own text is compared for buttons alone. For another kind of widget the cast
    // gives null, and its text is checked in the table row above.
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        QCOMPARE(button->text(), text);
    }
    // Eight controls fill their background: the five options, the tape, MR and MC. The options are
    // matched by prefix and the others by the whole name, so lblKey2 is not taken for lblKey24.
    // The rest must not fill theirs, or they would hide what the window paints beneath them.
    QCOMPARE(widget->autoFillBackground(), name.startsWith(u"optDP") || name == u"lstOut" ||
                                               name == u"lblKey24" || name == u"lblKey25");
}

void ControlTableTest::OpaqueControlsHaveTheirColours_data() {
    QTest::addColumn<QColor>("background");
    QTest::addColumn<QColor>("foreground");
    QTest::newRow("lblKey25") << QColor(128, 128, 128) << QColor(224, 224, 224);
    QTest::newRow("lblKey24") << QColor(128, 128, 128) << QColor(224, 224, 224);
    QTest::newRow("optDP4") << QColor(64, 64, 64) << QColor(Qt::black);
    QTest::newRow("optDP0") << QColor(64, 64, 64) << QColor(Qt::black);
    QTest::newRow("lstOut") << QColor(Qt::white) << QColor(Qt::black);
}

void ControlTableTest::OpaqueControlsHaveTheirColours() {
    QFETCH(QColor, background);
    QFETCH(QColor, foreground);
    const auto window = OpenWindow();
    const auto* widget = window->findChild<QWidget*>(QString::fromLatin1(QTest::currentDataTag()));
    if (widget == nullptr) {
        QFAIL("the window has no such control");
    }
    // A child that does not fill its background leaves the palette's Window colour unpainted, so
    // without this check the colour below could be right and still not show.
    QVERIFY(widget->autoFillBackground());
    QCOMPARE(widget->palette().color(QPalette::Window), background);
    QCOMPARE(widget->palette().color(QPalette::WindowText), foreground);
}

void ControlTableTest::OnlyTapeDisplayAndOptionsTakeFocusAndFocusStartsOnTape() {
    const auto window = OpenWindow();
    // Qt reports no focus widget while none of its windows is active, so this has to come before
    // the question where the focus starts.
    QVERIFY(Activate(*window));
    QCOMPARE(QApplication::focusWidget(), window->Controls().tape);
    // Takes the window's direct children and leaves out the parts inside them, such as the tape's
    // viewport, which have focus rules of their own.
    for (const QWidget* control :
         window->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        const bool focusable = control->focusPolicy() != Qt::NoFocus;
        const bool mayFocus = qobject_cast<const TapeView*>(control) != nullptr ||
                              control == static_cast<const QWidget*>(window->Controls().display) ||
                              qobject_cast<const QRadioButton*>(control) != nullptr;
        // Works both ways: a key that could take the focus would draw the keyboard away from the
        // tape, and a tape, display or option that could not would fail too.
        QVERIFY2(focusable == mayFocus, qPrintable(control->objectName()));
    }
}

void ControlTableTest::WindowIsFixedWithoutMaximize() {
    const auto window = OpenWindow();
    QCOMPARE(window->windowTitle(), QStringLiteral("Tallivo"));
    // The window is one pixel narrower than the face picture, which is 477 wide, and just as high.
    // Equal minimum and maximum sizes keep the user from resizing it.
    QCOMPARE(window->size(), QSize(476, 595));
    QCOMPARE(window->minimumSize(), window->maximumSize());
    const Qt::WindowFlags flags = window->windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!window->windowIcon().isNull());
    QCOMPARE(window->palette().color(QPalette::Window), QColor(Qt::white));
}

void ControlTableTest::FacePictureKeepsItsSizeOnDenseScreens_data() {
    QTest::addColumn<bool>("keysDown");
    QTest::addColumn<qreal>("screenRatio");
    QTest::addColumn<QSize>("pixels");
    // Two pictures on three screens make six rows. The picture's name ends in a comma and a space,
    // so that a tag reads: face, 2x screen.
    for (const bool keysDown : {false, true}) {
        const char* picture = keysDown ? "keys down, " : "face, ";
        QTest::addRow("%sordinary screen", picture) << keysDown << qreal(1.0) << QSize(477, 595);
        QTest::addRow("%s2x screen", picture) << keysDown << qreal(2.0) << QSize(954, 1190);
        // A screen of 1.5 gets the picture of 954 by 1190, twice 477 by 595, and draws it smaller;
        // the ordinary picture would have to be stretched.
        QTest::addRow("%s1.5x screen takes the 2x picture", picture)
            << keysDown << qreal(1.5) << QSize(954, 1190);
    }
}

void ControlTableTest::FacePictureKeepsItsSizeOnDenseScreens() {
    QFETCH(bool, keysDown);
    QFETCH(qreal, screenRatio);
    QFETCH(QSize, pixels);
    const QPixmap face =
        keysDown ? LoadPressedFacePicture(screenRatio) : LoadFacePicture(screenRatio);
    // This size counts the picture's own pixels, and the one below divides them by the ratio the
    // picture carries. On a 1.5 screen the picture must therefore carry 2 and not 1.5: 954 / 2 is
    // 477, where 954 / 1.5 would be 636.
    QCOMPARE(face.size(), pixels);
    // Drawn at the same place and size on every screen: the controls stay on their keys.
    QCOMPARE(face.deviceIndependentSize().toSize(), QSize(477, 595));
}

}  // namespace tallivo::ui::test

QTEST_MAIN(tallivo::ui::test::ControlTableTest)
#include "control_table_test.moc"
