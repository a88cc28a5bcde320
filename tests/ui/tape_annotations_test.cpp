// What the tape shows besides its lines: a correction's mark in the margin with what the line
// was in its tooltip, notes in rows of their own under their lines, the same told to screen
// readers, and the words after a correction.  The tape view follows a record controller of its
// own, so a line is corrected and noted as the editor does it.

#include <QAccessible>
#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tape/tape_record.h"
#include "tests/ui/tape_view_probe.h"
#include "ui/access/key_speaker.h"
#include "ui/access/spoken_status.h"
#include "ui/access/tape_accessible.h"
#include "ui/face/face_controls.h"
#include "ui/face/panel_label.h"
#include "ui/tape/record_controller.h"
#include "ui/tape/tape_view.h"

namespace tallivo::ui::test {
namespace {

constexpr int kOperationLeft = 4;  // where the tape draws a line's operation

// A tape view showing a record of its own, in Fixed 2.
class Paper {
  public:
    explicit Paper(TapeView& view) {
        view.Follow(record);
        record.SetDecimals(2);
    }

    // `amount` entered, then `key`.
    void Item(const char* amount, engine::KeyNumber key = engine::key::kAdd) {
        QVERIFY(!record.Paste(amount, engine::NumberMarks{}).has_value());
        record.Press(key);
    }
    void Items(int count) {
        for (int item = 1; item <= count; ++item) {
            Item(std::to_string(item).c_str());
        }
    }
    void Note(engine::TapeIndex line, const char* note) {
        QVERIFY(!record.SetNote(line, note).has_value());
    }

    RecordController record;
};

// A view of `lines` line heights, shown, so that its viewport has its size.
std::unique_ptr<TapeView> ShownView(int lines) {
    auto view = std::make_unique<TapeView>(ControlLook{}, nullptr);
    view->resize(240, lines * view->fontMetrics().height() + 2 * view->frameWidth());
    view->show();
    return view;
}

int Height(const TapeView& view) {
    return std::max(1, view.fontMetrics().height());
}

// The paper row line `line` is drawn in, counted from the top of the tape.
int RowOf(const TapeView& view, int line) {
    return view.LineRect(line).top() / Height(view) + view.verticalScrollBar()->value();
}

QString TipAt(const TapeView& view, const QRect& rect) {
    return TapeViewProbe(view).ToolTipAt(rect.center());
}

}  // namespace

class TapeAnnotationsTest final : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void NotesTakeARowUnderTheirLine_data();
    void NotesTakeARowUnderTheirLine();
    void NotesFollowTheirLineThroughChanges();
    void MarksStandInTheMarginOnly();
    void TooltipsSayWhatALineWas();
    void SelectionAndPagingPassOverNotes();
    void LinesDescribeNoteAndCorrection();
    void CorrectionIsSpoken();
};

void TapeAnnotationsTest::NotesTakeARowUnderTheirLine_data() {
    QTest::addColumn<QList<int>>("noted");
    QTest::newRow("none") << QList<int>{};
    QTest::newRow("the first line") << QList<int>{0};
    QTest::newRow("a middle line") << QList<int>{4};
    QTest::newRow("the last line") << QList<int>{9};
    QTest::newRow("neighbours") << QList<int>{2, 3};
    QTest::newRow("first, middle and last") << QList<int>{0, 5, 9};
    QTest::newRow("every line") << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
}

// Every line is drawn below the lines and notes above it, its note right under it, and a
// point in a note row belongs to the note's line.
void TapeAnnotationsTest::NotesTakeARowUnderTheirLine() {
    QFETCH(QList<int>, noted);
    const auto view = ShownView(40);
    Paper paper(*view);
    const TapeViewProbe probe(*view);
    paper.Items(10);
    for (const int line : noted) {
        paper.Note(line, "invoice 4471");
    }
    QCOMPARE(probe.RowCount(), 10 + noted.size());
    int row = 0;
    for (int line = 0; line < 10; ++line) {
        QCOMPARE(RowOf(*view, line), row);
        QCOMPARE(view->LineAt(view->LineRect(line).center()), line);
        ++row;
        const QRect note = probe.NoteRect(line);
        if (!noted.contains(line)) {
            QVERIFY(note.isEmpty());
            continue;
        }
        QCOMPARE(note, view->LineRect(line).translated(0, Height(*view)));
        QCOMPARE(view->LineAt(note.center()), line);
        ++row;
    }
    const QPoint belowAll(5, row * Height(*view) + 1);
    QCOMPARE(view->LineAt(belowAll), -1);
}

// A note stays with its line when a correction moves the line, comes back with an undo, and
// goes with the tape at Clear All; the rows below it follow.
void TapeAnnotationsTest::NotesFollowTheirLineThroughChanges() {
    const auto view = ShownView(40);
    Paper paper(*view);
    const TapeViewProbe probe(*view);
    paper.Items(6);
    paper.Note(3, "rent");
    paper.Note(5, "last");
    QCOMPARE(RowOf(*view, 4), 5);

    QVERIFY(!paper.record.EditAmount(1, "20", engine::NumberMarks{}).has_value());
    QVERIFY(!probe.NoteRect(3).isEmpty());
    QCOMPARE(RowOf(*view, 5), 6);

    QVERIFY(!paper.record.VoidItem(1).has_value());
    QCOMPARE(view->Count(), 5);
    QVERIFY(probe.NoteRect(3).isEmpty());
    QCOMPARE(RowOf(*view, 2), 2);
    QCOMPARE(view->LineAt(probe.NoteRect(2).center()), 2);
    QCOMPARE(RowOf(*view, 3), 4);
    QCOMPARE(probe.RowCount(), 7);

    QVERIFY(paper.record.Undo());
    QCOMPARE(view->Count(), 6);
    QVERIFY(!probe.NoteRect(3).isEmpty());
    QVERIFY(probe.NoteRect(2).isEmpty());
    QCOMPARE(probe.RowCount(), 8);

    paper.Note(3, "");
    QVERIFY(probe.NoteRect(3).isEmpty());
    QCOMPARE(RowOf(*view, 5), 5);

    paper.record.Press(engine::key::kClearAll);
    QCOMPARE(view->Count(), 0);
    QCOMPARE(probe.RowCount(), 0);
    paper.Items(6);
    QCOMPARE(probe.RowCount(), 6);
    QCOMPARE(RowOf(*view, 5), 5);
}

// The mark of a corrected line stands in the left margin, before the operation, in a colour
// between text and paper; the line's text and its amount's place do not move.
void TapeAnnotationsTest::MarksStandInTheMarginOnly() {
    const auto view = ShownView(20);
    const auto plainView = ShownView(20);
    Paper paper(*view);
    const TapeViewProbe probe(*view);
    Paper plain(*plainView);
    const TapeViewProbe plainProbe(*plainView);
    for (Paper* tape : {&paper, &plain}) {
        tape->Item("349.50");
        tape->Item("10");
        tape->record.Press(engine::key::kSubTotal);
    }
    QVERIFY(!paper.record.EditAmount(0, "394.50", engine::NumberMarks{}).has_value());
    QVERIFY(!plain.record.EditAmount(0, "394.50", engine::NumberMarks{}).has_value());
    QVERIFY(!plain.record.EditAmount(0, "349.50", engine::NumberMarks{}).has_value());
    QCOMPARE(TapeLines(*plainView).at(1), TapeLines(*view).at(1));

    const QList<bool> marked{true, false, false, true, false};  // the item and the sub total
    QCOMPARE(view->Count(), marked.size());
    const QImage image = view->viewport()->grab().toImage();
    for (int line = 0; line < view->Count(); ++line) {
        const QRect mark = probe.MarkRect(line);
        QCOMPARE(!mark.isEmpty(), marked.at(line));
        QCOMPARE(probe.Layout(line).amountRect.right(), plainProbe.Layout(line).amountRect.right());
        if (mark.isEmpty()) {
            continue;
        }
        QVERIFY(view->LineRect(line).contains(mark));
        QVERIFY(mark.right() < kOperationLeft);
        const int ink = qGray(image.pixel(mark.center()));
        QVERIFY2(ink > 40 && ink < 230, qPrintable(QString::number(ink)));
    }
    QCOMPARE(view->Line(0), QStringLiteral(" +   394.50"));
}

// A line's tooltip is its whole text and, after a correction, what it was; a note row's is
// the note in full.
void TapeAnnotationsTest::TooltipsSayWhatALineWas() {
    const auto view = ShownView(20);
    Paper paper(*view);
    const TapeViewProbe probe(*view);
    paper.Item("349.50");
    paper.Item("10");
    paper.record.Press(engine::key::kGrandTotal);
    const QString note(200, QLatin1Char('n'));
    paper.Note(1, note.toUtf8().constData());
    QVERIFY(!paper.record.EditAmount(0, "394.50", engine::NumberMarks{}).has_value());
    QVERIFY(!paper.record.InsertItemBefore(1, "5", engine::NumberMarks{}, engine::key::kAdd)
                 .has_value());

    QCOMPARE(TipAt(*view, view->LineRect(0)), QStringLiteral(" +   394.50\nwas  +   349.50"));
    QCOMPARE(TipAt(*view, view->LineRect(1)), QStringLiteral(" +   5.00\nadded by a correction"));
    QCOMPARE(TipAt(*view, view->LineRect(2)), QStringLiteral(" +   10.00"));
    QCOMPARE(TipAt(*view, probe.NoteRect(2)), note);
    QCOMPARE(TipAt(*view, view->LineRect(4)), QStringLiteral(" GT   409.50\nwas  GT   359.50"));
    QCOMPARE(TipAt(*view, view->LineRect(5)), QString());  // the empty line, unchanged
}

// Up and Down go from line to line over the note rows, the page keys move by a page of rows,
// and the selected line comes into view with its note.  A click on a note selects its line.
void TapeAnnotationsTest::SelectionAndPagingPassOverNotes() {
    const auto view = ShownView(10);
    Paper paper(*view);
    const TapeViewProbe probe(*view);
    paper.Items(100);
    for (int line = 0; line < 100; line += 2) {
        paper.Note(line, "note");
    }
    const auto inView = [&](const QRect& rect) { return view->viewport()->rect().contains(rect); };

    view->Select(98);
    QVERIFY(inView(view->LineRect(98)));
    QVERIFY(inView(probe.NoteRect(98)));
    QTest::keyClick(view.get(), Qt::Key_Down);
    QCOMPARE(view->Selected(), 99);
    QTest::keyClick(view.get(), Qt::Key_Up);
    QCOMPARE(view->Selected(), 98);
    QTest::keyClick(view.get(), Qt::Key_End);
    QCOMPARE(view->Selected(), 99);
    QCOMPARE(view->verticalScrollBar()->value(), view->verticalScrollBar()->maximum());

    // Each page key moves a page of rows, or one row less where the page ends on a note.
    const int page = view->verticalScrollBar()->pageStep();
    for (const auto& [key, end] : {std::pair{Qt::Key_PageUp, 0}, std::pair{Qt::Key_PageDown, 99}}) {
        while (view->Selected() != end) {
            const int from = view->Selected();
            QTest::keyClick(view.get(), key);
            const int moved = std::abs(RowOf(*view, view->Selected()) - RowOf(*view, from));
            QVERIFY(inView(view->LineRect(view->Selected())));
            if (view->Selected() != end) {
                QVERIFY2(moved == page || moved == page - 1, qPrintable(QString::number(moved)));
            }
        }
    }

    QTest::keyClick(view.get(), Qt::Key_Home);
    QCOMPARE(view->Selected(), 0);
    QVERIFY(inView(probe.NoteRect(0)));
    QCOMPARE(view->verticalScrollBar()->value(), 0);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, probe.NoteRect(2).center());
    QCOMPARE(view->Selected(), 2);
    QCOMPARE(view->verticalScrollBar()->maximum(), probe.RowCount() - page);
}

// One list item per line, none for a note; the item's description has the note and what a
// correction changed.
void TapeAnnotationsTest::LinesDescribeNoteAndCorrection() {
    TapeView view(ControlLook{}, nullptr);
    Paper paper(view);
    paper.Item("349.50");
    paper.Item("10");
    paper.record.Press(engine::key::kGrandTotal);
    paper.Note(0, "invoice 4471");
    paper.Note(1, "rent");
    QVERIFY(!paper.record.EditAmount(0, "394.50", engine::NumberMarks{}).has_value());

    TapeAccessible tape(&view);
    QCOMPARE(tape.childCount(), view.Count());
    const QStringList descriptions{
        QStringLiteral("invoice 4471, corrected, was + 349.50"), QStringLiteral("rent"), QString(),
        QStringLiteral("corrected, was GT 359.50"), QStringLiteral("blank line")};
    QCOMPARE(view.Count(), descriptions.size());
    for (int line = 0; line < view.Count(); ++line) {
        QCOMPARE(tape.child(line)->text(QAccessible::Description), descriptions.at(line));
        QCOMPARE(tape.child(line)->text(QAccessible::Name), view.Line(line));
    }
}

// After a correction a screen reader hears the edited line and the last total on the tape,
// or the display where the tape has no total.
void TapeAnnotationsTest::CorrectionIsSpoken() {
    QWidget face;
    FaceControls controls = BuildFaceControls(face);
    SpokenStatus status(face);
    Paper paper(*controls.tape);
    KeySpeaker speaker(paper.record, status);
    const auto heard = [&] {
        return QString::fromStdString(speaker.CorrectionWords(paper.record.Record().EditedLine()));
    };
    paper.Item("349.50");
    paper.Item("10");
    QVERIFY(!paper.record.EditAmount(0, "394.50", engine::NumberMarks{}).has_value());
    // With no total on the tape, the display is said.
    for (const char c : std::string_view("404.50")) {
        paper.record.Press(c == '.'
                               ? engine::key::kPoint
                               : static_cast<engine::KeyNumber>(engine::key::kDigit0 + c - '0'));
    }
    QCOMPARE(heard(), QStringLiteral("+ 394.50, total 404.50"));
    paper.record.Press(engine::key::kClearEntry);

    paper.record.Press(engine::key::kSubTotal);
    paper.Item("1");
    QVERIFY(!paper.record.ChangeSign(1).has_value());
    QCOMPARE(heard(), QStringLiteral("- 10.00, total ST 384.50"));

    QVERIFY(!paper.record.VoidItem(1).has_value());
    QCOMPARE(heard(), QStringLiteral("total ST 394.50"));
}

}  // namespace tallivo::ui::test

QTEST_MAIN(tallivo::ui::test::TapeAnnotationsTest)
#include "tape_annotations_test.moc"
