// How the tape and the decimal selector are drawn: lines laid out as on paper (operation at
// the left, amount against the right edge, shrunk and then shortened when too wide, the whole
// line as tooltip), and the focus and selection marks in the colours of the control table.

#include <QImage>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>

#include "layout/paper_line.h"
#include "tests/ui/tape_view_probe.h"
#include "tests/ui/window_fixture.h"
#include "ui/look/control_table.h"
#include "ui/tape/tape_view.h"

namespace tallivo::ui::test {
namespace {

const QChar kEllipsis(0x2026);

// Which part of an amount a row requires to be drawn.
enum class Drawn { kWhole, kShrunk, kShortened };

// The rightmost column of line `row` with ink on it (darker than mid grey), or -1.
int RightmostInk(const QImage& image, const QRect& line) {
    for (int x = line.right(); x >= line.left(); --x) {
        for (int y = std::max(0, line.top()); y <= std::min(image.height() - 1, line.bottom());
             ++y) {
            if (qGray(image.pixel(x, y)) < 128) {
                return x;
            }
        }
    }
    return -1;
}

bool Near(QRgb pixel, layout::Rgb expected, int tolerance = 24) {
    const QColor want = ToQColor(expected);
    return std::abs(qRed(pixel) - want.red()) <= tolerance &&
           std::abs(qGreen(pixel) - want.green()) <= tolerance &&
           std::abs(qBlue(pixel) - want.blue()) <= tolerance;
}

bool AnyPixelNear(const QImage& image, layout::Rgb expected) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (Near(image.pixel(x, y), expected, 8)) {
                return true;
            }
        }
    }
    return false;
}

const ControlLook& LookOf(ControlKind kind, int index = -1) {
    return layout::FindControl(kind, index)->look;
}

}  // namespace

class TapeLookTest final : public WindowFixture {
    Q_OBJECT
  private Q_SLOTS:
    void LinesAreDrawnAsOnPaper_data();
    void LinesAreDrawnAsOnPaper();
    void FixedAmountsEndInOneColumn();
    void LineTooltipIsTheWholeLine();
    void FocusFrameShowsOnlyWithFocus();
    void OptionButtonsShowDotAndRing();
};

void TapeLookTest::LinesAreDrawnAsOnPaper_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("longTape");  // with the scroll bar taking its share of the width
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("amount");  // as written; the drawn text starts and ends alike
    QTest::addColumn<QString>("head");    // what the drawn amount keeps at its start
    QTest::addColumn<QString>("tail");    // ... and at its end
    QTest::addColumn<Drawn>("drawn");

    const auto row = [](const char* name, const char* line, bool longTape, const char* operation,
                        const char* amount, const char* head, const char* tail, Drawn drawn) {
        QTest::newRow(name) << QString::fromUtf8(line) << longTape << QString::fromUtf8(operation)
                            << QString::fromUtf8(amount) << QString::fromUtf8(head)
                            << QString::fromUtf8(tail) << drawn;
    };
    row("add", " +   1250.00", false, " +", "1250.00", "1250.00", "", Drawn::kWhole);
    row("subtract negative", " -   -12.40", false, " -", "-12.40", "-12.40", "", Drawn::kWhole);
    row("grand total", " GT   1665.35", false, " GT", "1665.35", "1665.35", "", Drawn::kWhole);
    row("result", " =   Undefined", false, " =", "Undefined", "Undefined", "", Drawn::kWhole);
    row("empty entry in Float", " +   ", false, " +   ", "", "", "", Drawn::kWhole);
    row("separator", " ---------------", false, " ---------------", "", "", "", Drawn::kWhole);
    row("empty line", "", false, "", "", "", "", Drawn::kWhole);
    row("amount first, as it stands", "12.00 +", false, "12.00 +", "", "", "", Drawn::kWhole);
    row("exponent, shrunk whole", " GT   1.23456789012346E+22", false, " GT",
        "1.23456789012346E+22", "1.23456789012346", "E+22", Drawn::kShrunk);
    row("exponent beside the scroll bar", " GT   1.23456789012346E+22", true, " GT",
        "1.23456789012346E+22", "1.23", "E+22", Drawn::kShortened);
    row("largest negative", " =   -1.79769313486231E+308", true, " =", "-1.79769313486231E+308",
        "-1.7", "E+308", Drawn::kShortened);
    row("fixed 3, fifteen digits", " -   -999999999999999.999", true, " -", "-999999999999999.999",
        "-999999999999999.999", "", Drawn::kShrunk);
    row("long entry in Float", " +   -1234567890123456789012345.5", false, " +",
        "-1234567890123456789012345.5", "-12", ".5", Drawn::kShortened);
}

// Each line's parts where they belong; a wide amount first drawn smaller, then shortened in
// its middle, never losing its sign, leading digits or exponent, and never cut at the edge.
void TapeLookTest::LinesAreDrawnAsOnPaper() {
    QFETCH(QString, line);
    QFETCH(bool, longTape);
    QFETCH(QString, operation);
    QFETCH(QString, amount);
    QFETCH(QString, head);
    QFETCH(QString, tail);
    QFETCH(Drawn, drawn);
    const auto window = OpenWindow();
    QVERIFY(Activate(*window));
    TapeView& tape = *window->Controls().tape;
    QStringList lines;
    for (int filler = 0; longTape && filler < 40; ++filler) {
        lines.append(QStringLiteral(" +   1.00"));
    }
    lines.append(line);
    AddRestoredLines(*window, lines);
    const int row = tape.Count() - 1;
    tape.Select(row);
    QTRY_COMPARE(tape.verticalScrollBar()->isVisible(), longTape);
    QCOMPARE(tape.Line(row), line);

    const TapeViewProbe::DrawnLine layout = TapeViewProbe(tape).Layout(row);
    QCOMPARE(layout.operation, operation);
    QVERIFY2(head.isEmpty() || layout.amount.startsWith(head), qPrintable(layout.amount));
    QVERIFY2(tail.isEmpty() || layout.amount.endsWith(tail), qPrintable(layout.amount));
    QCOMPARE(layout.amount.contains(kEllipsis), drawn == Drawn::kShortened);
    if (drawn != Drawn::kShortened) {
        QCOMPARE(layout.amount, amount);
    }
    const QFont& tapeFont = tape.font();
    const bool smaller = layout.amountFont.pointSizeF() < tapeFont.pointSizeF();
    QCOMPARE(smaller, drawn != Drawn::kWhole);
    QVERIFY(layout.amountFont.pointSizeF() >=
            tapeFont.pointSizeF() * layout::kSmallestAmountShare - 0.01);

    const QRect lineRect = tape.LineRect(row);
    const qreal right = lineRect.right() + 1;
    if (!amount.isEmpty()) {
        // Against the right edge, clear of the operation.
        QVERIFY(layout.amountRect.right() <= right && layout.amountRect.right() >= right - 4);
        const qreal operationEnd = tape.fontMetrics().horizontalAdvance(operation);
        QVERIFY(layout.amountRect.left() > operationEnd);
    }

    // What is drawn ends where the layout says and nothing runs past the paper's edge.
    // The selected line's mark is a bar at its left end on a pale tint, not ink.
    const QImage image = tape.viewport()->grab().toImage();
    const ControlLook& look = LookOf(ControlKind::kTape);
    QVERIFY(Near(image.pixel(0, lineRect.center().y()), look.mark, 0));
    QVERIFY(Near(image.pixel(lineRect.right(), lineRect.center().y()), look.markGround, 0));
    const int ink = RightmostInk(image, lineRect.adjusted(3, 0, 0, 0));
    if (line.trimmed().isEmpty()) {
        QCOMPARE(ink, -1);
    } else if (!amount.isEmpty()) {
        QVERIFY2(ink <= right - 1 && ink >= layout.amountRect.right() - 3,
                 qPrintable(QStringLiteral("ink ends at %1, amount at %2")
                                .arg(ink)
                                .arg(layout.amountRect.right())));
    } else {
        QVERIFY(ink < right - 1 - 3);
    }
}

// In a fixed setting every amount ends in the same decimals, and the figures are of one
// width, so the decimal points stand in one column.
void TapeLookTest::FixedAmountsEndInOneColumn() {
    const auto window = OpenWindow();
    QVERIFY(Activate(*window));
    TapeView& tape = *window->Controls().tape;
    const QStringList lines{QStringLiteral(" +   1250.00"), QStringLiteral(" +   349.50"),
                            QStringLiteral(" -   -78.25"), QStringLiteral(" ST   1111.11"),
                            QStringLiteral(" *   0.01")};
    std::optional<qreal> pointColumn;
    for (const QString& line : lines) {
        AddRestoredLines(*window, {line});
        const TapeViewProbe::DrawnLine layout = TapeViewProbe(tape).Layout(tape.Count() - 1);
        const QFontMetricsF metrics(layout.amountFont, tape.viewport());
        const qsizetype point = layout.amount.indexOf(QLatin1Char('.'));
        const qreal column =
            layout.amountRect.left() + metrics.horizontalAdvance(layout.amount.left(point));
        if (!pointColumn) {
            pointColumn = column;
        }
        QVERIFY2(std::abs(column - *pointColumn) < 0.5, qPrintable(line));
    }
}

void TapeLookTest::LineTooltipIsTheWholeLine() {
    const auto window = OpenWindow();
    QVERIFY(Activate(*window));
    TapeView& tape = *window->Controls().tape;
    const QString overlong = QStringLiteral(" =   -1.79769313486231E+308");
    AddRestoredLines(*window, {QStringLiteral(" +   12.00"), overlong, QString()});
    for (int row = 0; row < 2; ++row) {
        const QPoint at = tape.LineRect(row).center();
        QHelpEvent help(QEvent::ToolTip, at, tape.viewport()->mapToGlobal(at));
        QApplication::sendEvent(tape.viewport(), &help);
        QTRY_COMPARE(QToolTip::text(), tape.Line(row));
    }
    const QPoint empty = tape.LineRect(2).center();
    QHelpEvent help(QEvent::ToolTip, empty, tape.viewport()->mapToGlobal(empty));
    QApplication::sendEvent(tape.viewport(), &help);
    QTRY_VERIFY(!QToolTip::isVisible());
}

// The tape has the focus at start, and a frame in the focus colour shows it; with the focus
// elsewhere its edge is paper again.
void TapeLookTest::FocusFrameShowsOnlyWithFocus() {
    const auto window = OpenWindow();
    QVERIFY(Activate(*window));
    TapeView& tape = *window->Controls().tape;
    QVERIFY(tape.hasFocus());
    const ControlLook& look = LookOf(ControlKind::kTape);
    const int middle = tape.height() / 2;
    const QList<QPoint> edge{{0, middle},
                             {1, middle},
                             {tape.width() / 2, 0},
                             {tape.width() - 1, middle},
                             {tape.width() / 2, tape.height() - 1}};
    QImage image = tape.grab().toImage();
    for (const QPoint& at : edge) {
        QVERIFY2(Near(image.pixel(at), look.focus, 0),
                 qPrintable(QStringLiteral("%1,%2").arg(at.x()).arg(at.y())));
    }
    window->Controls().decimalOptions.at(0)->setFocus();
    QTRY_VERIFY(!tape.hasFocus());
    image = tape.grab().toImage();
    for (const QPoint& at : edge) {
        QVERIFY(Near(image.pixel(at), look.background, 0));
    }
}

// The chosen button's dot and the focus ring are drawn in the table's colours, which stand
// out from the dark square; an unchosen button without focus shows neither.
void TapeLookTest::OptionButtonsShowDotAndRing() {
    const auto window = OpenWindow();
    QVERIFY(Activate(*window));
    QRadioButton& chosen = *window->Controls().decimalOptions.at(engine::kFloat);
    QRadioButton& other = *window->Controls().decimalOptions.at(0);
    QVERIFY(chosen.isChecked());
    const ControlLook& look = LookOf(ControlKind::kDecimalOption, engine::kFloat);

    QImage image = chosen.grab().toImage();
    const QPoint centre = chosen.rect().center();
    QVERIFY(Near(image.pixel(centre), look.mark, 0));
    QVERIFY(!AnyPixelNear(image, look.focus));
    QVERIFY(Near(image.pixel(0, 0), look.background, 0));

    chosen.setFocus();
    QTRY_VERIFY(chosen.hasFocus());
    image = chosen.grab().toImage();
    QVERIFY(AnyPixelNear(image, look.focus));
    QVERIFY(Near(image.pixel(centre), look.mark, 0));

    image = other.grab().toImage();
    QVERIFY(Near(image.pixel(other.rect().center()), look.markGround, 0));
    QVERIFY(!AnyPixelNear(image, look.mark));
    QVERIFY(!AnyPixelNear(image, look.focus));
}

}  // namespace tallivo::ui::test

QTEST_MAIN(tallivo::ui::test::TapeLookTest)
#include "tape_look_test.moc"
