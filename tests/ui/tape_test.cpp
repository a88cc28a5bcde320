// The tape follows its newest line at any length, and behaves as a list box.

#include <QImage>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include "tape/tape_record.h"
#include "tests/ui/paint_counter.h"
#include "tests/ui/window_fixture.h"
#include "ui/tape/tape_view.h"

namespace tallivo::ui::test {
namespace {

constexpr std::size_t kLinesInChunk = tape::ChunkedVector<tape::TapeLine>::kChunkSize;

bool LineInView(const TapeView& tape, int row) {
    const QScrollBar& bar = *tape.verticalScrollBar();
    return row >= bar.value() && row < bar.value() + bar.pageStep();
}

// Whether the window shows the scroll bar as the scroll bar draws itself now.
bool ScrollBarShownAsItIs(QWidget& window, QScrollBar& bar) {
    QCoreApplication::processEvents();
    const QImage screen =
        window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    const QRect place(bar.mapTo(&window, QPoint(0, 0)), bar.size());
    const QImage fresh = bar.grab().toImage().convertToFormat(QImage::Format_RGB32);
    return screen.copy(place) == fresh;
}

}  // namespace

class TapeTest final : public WindowFixture {
    Q_OBJECT
  private Q_SLOTS:
    void KeyPressFollowsTheLastLine_data();
    void KeyPressFollowsTheLastLine();
    void ClearAllLeavesNoLineSelected();
    void PageKeysStayOnTheTape();
    void LinesReadBackAcrossChunks_data();
    void LinesReadBackAcrossChunks();
    void ScrollBarShowsWhereTheTapeIs_data();
    void ScrollBarShowsWhereTheTapeIs();
    void LongTapeIsTakenInAtOnce();
};

void TapeTest::KeyPressFollowsTheLastLine_data() {
    QTest::addColumn<int>("earlierLines");
    QTest::newRow("empty tape") << 0;
    QTest::newRow("a few lines") << 3;
    QTest::newRow("more than one screen") << 40;
    QTest::newRow("beyond 16-bit line numbers") << 70'000;
}

void TapeTest::KeyPressFollowsTheLastLine() {
    QFETCH(int, earlierLines);
    const auto window = OpenWindow();
    QVERIFY(Activate(*window));
    TapeView& tape = *window->Controls().tape;
    tape::BaseState earlier;
    for (int line = 0; line < earlierLines; ++line) {
        earlier.tape.push_back(std::to_string(line));
    }
    earlier.panel.selected = 0;
    window->StartFrom(earlier);

    ClickKey(*window, 5);
    QCOMPARE(tape.Selected(), earlierLines - 1);
    QVERIFY(earlierLines == 0 || LineInView(tape, earlierLines - 1));

    ClickKey(*window, engine::key::kAdd);
    QCOMPARE(tape.Count(), earlierLines + 1);
    QCOMPARE(tape.Selected(), earlierLines);
    QVERIFY(LineInView(tape, earlierLines));
    QCOMPARE(tape.Line(earlierLines), QStringLiteral(" +   5"));
}

void TapeTest::ClearAllLeavesNoLineSelected() {
    const auto window = OpenWindow();
    QVERIFY(Activate(*window));
    for (const engine::KeyNumber key : {1, 17, 2, 17, 16}) {
        ClickKey(*window, key);
    }
    QCOMPARE(window->Controls().tape->Count(), 0);
    QCOMPARE(window->Controls().tape->Selected(), -1);
}

void TapeTest::PageKeysStayOnTheTape() {
    const auto window = OpenWindow();
    QVERIFY(Activate(*window));
    TapeView& tape = *window->Controls().tape;
    QStringList lines;
    for (int line = 0; line < 100; ++line) {
        lines.append(QString::number(line));
    }
    AddRestoredLines(*window, lines);
    tape.Select(99);
    QTest::keyClick(window->windowHandle(), Qt::Key_PageUp);
    QVERIFY(tape.Selected() < 99 && tape.Selected() > 0);
    QVERIFY(LineInView(tape, tape.Selected()));
    QTest::keyClick(window->windowHandle(), Qt::Key_Home);
    QCOMPARE(tape.Selected(), 0);
    QVERIFY(LineInView(tape, 0));
    QTest::keyClick(window->windowHandle(), Qt::Key_End);
    QCOMPARE(tape.Selected(), 99);
    QVERIFY(LineInView(tape, 99));
}

void TapeTest::LinesReadBackAcrossChunks_data() {
    QTest::addColumn<int>("row");
    constexpr int kChunk = static_cast<int>(kLinesInChunk);
    QTest::newRow("first") << 0;
    QTest::newRow("last of a chunk") << kChunk - 1;
    QTest::newRow("first of the next chunk") << kChunk;
    QTest::newRow("a blank line at a chunk's start") << 2 * kChunk;
    QTest::newRow("last") << 2 * kChunk + 2;
}

// Lines of every length, blank ones and letters beyond ASCII, shown as they were written
// wherever a chunk of the tape's store begins or ends.
void TapeTest::LinesReadBackAcrossChunks() {
    QFETCH(int, row);
    constexpr int kChunk = static_cast<int>(kLinesInChunk);
    const auto lineAt = [](int at) {
        const bool blank = at % 7 == 0 || at == 2 * kChunk;
        return blank ? QString() : QStringLiteral(" \u00f7   %1 \u20ac").arg(at);
    };
    const auto window = OpenWindow();
    TapeView& tape = *window->Controls().tape;
    QStringList lines;
    for (int line = 0; line < 2 * kChunk + 3; ++line) {
        lines.append(lineAt(line));
    }
    AddRestoredLines(*window, lines);
    QCOMPARE(tape.Count(), lines.size());
    QCOMPARE(tape.Line(row), lineAt(row));
    window->StartFrom({});
    AddRestoredLines(*window, {QStringLiteral("after")});
    QCOMPARE(tape.Count(), 1);
    QCOMPARE(tape.Line(0), QStringLiteral("after"));
}

void TapeTest::ScrollBarShowsWhereTheTapeIs_data() {
    QTest::addColumn<int>("earlierLines");
    QTest::addColumn<bool>("slidesEachLine");  // whether each new line moves the slider
    QTest::newRow("a tape growing past the window") << 20 << true;
    QTest::newRow("a long tape") << 70'000 << false;
}

// The scroll bar is repainted when a new line moves its slider, and only then: on a long tape a
// line moves no pixel of it, and repainting it anyway made each key press slow.
void TapeTest::ScrollBarShowsWhereTheTapeIs() {
    QFETCH(int, earlierLines);
    QFETCH(bool, slidesEachLine);
    const auto window = OpenWindow();
    QVERIFY(Activate(*window));
    TapeView& tape = *window->Controls().tape;
    QScrollBar& bar = *tape.verticalScrollBar();
    tape::BaseState earlier;
    for (int line = 0; line < earlierLines; ++line) {
        earlier.tape.push_back(std::to_string(line));
    }
    earlier.panel.selected = earlierLines - 1;
    window->StartFrom(earlier);
    QVERIFY(ScrollBarShownAsItIs(*window, bar));
    const PaintCounter counter(bar);
    int paintsByKeys = 0;
    for (int item = 0; item < 10; ++item) {
        const int before = counter.paints;
        ClickKey(*window, 5);
        ClickKey(*window, engine::key::kAdd);
        QCoreApplication::processEvents();
        // The first item may show the bar for the first time.
        paintsByKeys += item > 0 ? counter.paints - before : 0;
        QVERIFY2(ScrollBarShownAsItIs(*window, bar), qPrintable(QString::number(item)));
    }
    QCOMPARE(paintsByKeys > 0, slidesEachLine);

    // Back to the first line and down again: the slider moves both ways.
    tape.setFocus();
    QTest::keyClick(window->windowHandle(), Qt::Key_Home);
    QVERIFY(ScrollBarShownAsItIs(*window, bar));
    QTest::keyClick(window->windowHandle(), Qt::Key_End);
    QVERIFY(ScrollBarShownAsItIs(*window, bar));
}

// A kept tape brought back is taken in as a whole: the scroll bar's range is set once, not once a
// line, which on a million lines posted a million events before the window could paint.
void TapeTest::LongTapeIsTakenInAtOnce() {
    const auto window = OpenWindow();
    TapeView& tape = *window->Controls().tape;
    const QSignalSpy ranges(tape.verticalScrollBar(), &QAbstractSlider::rangeChanged);
    tape::BaseState base;
    base.tape.assign(10'000, " +   1.00");
    window->StartFrom(base);
    QCOMPARE(tape.Count(), 10'000);
    QVERIFY2(ranges.count() <= 1, qPrintable(QString::number(ranges.count())));
}

}  // namespace tallivo::ui::test

QTEST_MAIN(tallivo::ui::test::TapeTest)
#include "tape_test.moc"
