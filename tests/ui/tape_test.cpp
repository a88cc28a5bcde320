// The tape follows its newest line at any length, and behaves as a list box.

#include <QScrollBar>
#include <QTest>

#include "tape/tape_record.h"
#include "tests/ui/window_fixture.h"
#include "ui/tape/line_store.h"
#include "ui/tape/tape_view.h"

namespace tallivo::ui::test {
namespace {

bool LineInView(const TapeView& tape, int row) {
    const QScrollBar& bar = *tape.verticalScrollBar();
    return row >= bar.value() && row < bar.value() + bar.pageStep();
}

}  // namespace

class TapeTest final : public WindowFixture {
    Q_OBJECT
  private slots:
    void keyPressFollowsTheLastLine_data();
    void keyPressFollowsTheLastLine();
    void clearAllLeavesNoLineSelected();
    void pageKeysStayOnTheTape();
    void linesReadBackAcrossChunks_data();
    void linesReadBackAcrossChunks();
};

void TapeTest::keyPressFollowsTheLastLine_data() {
    QTest::addColumn<int>("earlierLines");
    QTest::newRow("empty tape") << 0;
    QTest::newRow("a few lines") << 3;
    QTest::newRow("more than one screen") << 40;
    QTest::newRow("beyond 16-bit line numbers") << 70'000;
}

void TapeTest::keyPressFollowsTheLastLine() {
    QFETCH(int, earlierLines);
    const auto window = OpenWindow();
    QVERIFY(Activate(*window));
    TapeView& tape = *window->controls().tape;
    tape::BaseState earlier;
    for (int line = 0; line < earlierLines; ++line) {
        earlier.tape.push_back(std::to_string(line));
    }
    earlier.panel.selected = 0;
    window->StartFrom(earlier);

    ClickKey(*window, 5);
    QCOMPARE(tape.Selected(), earlierLines - 1);
    QVERIFY(earlierLines == 0 || LineInView(tape, earlierLines - 1));

    ClickKey(*window, key::kAdd);
    QCOMPARE(tape.Count(), earlierLines + 1);
    QCOMPARE(tape.Selected(), earlierLines);
    QVERIFY(LineInView(tape, earlierLines));
    QCOMPARE(tape.Line(earlierLines), QStringLiteral(" +   5"));
}

void TapeTest::clearAllLeavesNoLineSelected() {
    const auto window = OpenWindow();
    QVERIFY(Activate(*window));
    for (const KeyNumber key : {1, 17, 2, 17, 16}) {
        ClickKey(*window, key);
    }
    QCOMPARE(window->controls().tape->Count(), 0);
    QCOMPARE(window->controls().tape->Selected(), -1);
}

void TapeTest::pageKeysStayOnTheTape() {
    const auto window = OpenWindow();
    QVERIFY(Activate(*window));
    TapeView& tape = *window->controls().tape;
    for (int line = 0; line < 100; ++line) {
        tape.Append(QString::number(line));
    }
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

void TapeTest::linesReadBackAcrossChunks_data() {
    QTest::addColumn<int>("row");
    constexpr int kChunk = static_cast<int>(LineStore::kChunkLines);
    QTest::newRow("first") << 0;
    QTest::newRow("last of a chunk") << kChunk - 1;
    QTest::newRow("first of the next chunk") << kChunk;
    QTest::newRow("a blank line at a chunk's start") << 2 * kChunk;
    QTest::newRow("last") << 2 * kChunk + 2;
}

// Lines of every length, blank ones and letters beyond ASCII, read back as they were written
// wherever a chunk of the tape's store begins or ends.
void TapeTest::linesReadBackAcrossChunks() {
    QFETCH(int, row);
    const auto lineAt = [](int at) {
        const bool blank = at % 7 == 0 || at == 2 * static_cast<int>(LineStore::kChunkLines);
        return blank ? QString() : QStringLiteral(" \u00f7   %1 \u20ac").arg(at);
    };
    TapeView tape(ControlLook{}, nullptr);
    for (int line = 0; line < 2 * static_cast<int>(LineStore::kChunkLines) + 3; ++line) {
        tape.Append(lineAt(line));
    }
    QCOMPARE(tape.Line(row), lineAt(row));
    tape.Clear();
    tape.Append(QStringLiteral("after"));
    QCOMPARE(tape.Count(), 1);
    QCOMPARE(tape.Line(0), QStringLiteral("after"));
}

}  // namespace tallivo::ui::test

QTEST_MAIN(tallivo::ui::test::TapeTest)
#include "tape_test.moc"
