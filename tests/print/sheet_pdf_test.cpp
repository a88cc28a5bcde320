// Notes and correction marks on the printed tape, read back from PDF files.
#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QDir>
#include <QStringList>

#include "tests/print/pdf_reader.h"
#include "tests/print/print_fixture.h"

namespace tallivo::print::test {
namespace {

// The UTF-8 texts as a list, as the page's lines are read.
QStringList Texts(std::initializer_list<const char*> texts) {
    QStringList list;
    for (const char* text : texts) {
        list.append(QString::fromUtf8(text));
    }
    return list;
}

// Times New Roman and its metric twin space lines 1.149 em apart: 14 point for the tape's
// lines, 10 point for the notes.
constexpr double kLinePitch = 14 * 1.149;
constexpr double kNotePitch = 10 * 1.149;
// A space of the tape's font, a quarter of an em.
constexpr double kSpace = 3.5;
constexpr double kTolerance = 1.0;

double Height(const PdfLine& line) {
    return line.words.front().bottom - line.words.front().top;
}

// A word's box is 1.106 em high in these faces; a note's words are set at 10 point, the
// tape's at 14.
bool IsNote(const PdfLine& line) {
    return Height(line) < 12 * 1.106;
}

std::string Words(int count) {
    std::string words;
    for (int i = 1; i <= count; ++i) {
        words += (i > 1 ? " " : "") + std::string("item") + std::to_string(i);
    }
    return words;
}

class SheetPdfTest : public PrintTest {
  protected:
    FilePrint Print(const tapefile::TapeSheet& sheet) const {
        FilePrint print = PrintToFile(sheet, QDir(Home()).filePath(QStringLiteral("tape.pdf")));
        EXPECT_TRUE(print.failures.isEmpty()) << print.failures.join(u'\n').toStdString();
        return print;
    }
};

TEST_F(SheetPdfTest, NoteStandsUnderItsLineInSmallerText) {
    const FilePrint print = Print({{" +   349.50", "invoice 4471", false},
                                   {" +   12.00", "", false},
                                   {" ---------------", "checked", false},
                                   {" GT   361.50", "", false}});
    ASSERT_EQ(print.pages.size(), 1U);
    const auto& lines = print.pages[0].lines;
    ASSERT_EQ(AllLineTexts(print.pages), (Texts({"+ 349.50", "invoice 4471", "+ 12.00",
                                                 "---------------", "checked", "GT 361.50"})));

    EXPECT_FALSE(IsNote(lines[0]));
    EXPECT_TRUE(IsNote(lines[1]));
    EXPECT_NEAR(Height(lines[1]) / Height(lines[0]), 10.0 / 14, 0.05);
    // Below its line, four spaces in from the tape's left edge.
    EXPECT_NEAR(lines[1].Top() - lines[0].Top(), kLinePitch, kTolerance);
    EXPECT_NEAR(lines[1].Left(), print.printable.left() + 4 * kSpace, kTolerance);
    // The next line follows the note; the lines themselves keep their place at the left.
    EXPECT_NEAR(lines[2].Top() - lines[1].Top(), kNotePitch, kTolerance);
    EXPECT_NEAR(lines[2].Left(), lines[0].Left(), 0.3);
    EXPECT_NEAR(lines[3].Top() - lines[2].Top(), kLinePitch, kTolerance);
    EXPECT_TRUE(IsNote(lines[4]));
    EXPECT_NEAR(lines[5].Top() - lines[4].Top(), kNotePitch, kTolerance);
    // The first line still sits one empty line below the top of the printable area.
    EXPECT_NEAR(lines[0].Top(), print.printable.top() + kLinePitch, kTolerance);
}

TEST_F(SheetPdfTest, NoteOfAnEmptyLineIsPrinted) {
    const FilePrint print = Print({{" GT   3.00", "", false}, {"", "day's end", false}});
    ASSERT_EQ(AllLineTexts(print.pages), (Texts({"GT 3.00", "day's end"})));
    const auto& lines = print.pages[0].lines;
    // Under the empty line, which keeps its own room.
    EXPECT_NEAR(lines[1].Top() - lines[0].Top(), 2 * kLinePitch, kTolerance);
}

TEST_F(SheetPdfTest, LineBreaksInANoteAreSpaces) {
    const FilePrint print = Print({{" +   1", "a\nb\r\n +   999.00", false}});
    EXPECT_EQ(AllLineTexts(print.pages), (Texts({"+ 1", "a b + 999.00"})));
    ASSERT_EQ(print.pages.size(), 1U);
    EXPECT_TRUE(IsNote(print.pages[0].lines[1]));
}

TEST_F(SheetPdfTest, MarkStandsLeftOfTheCorrectedLineAndTheLinesKeepOneColumn) {
    const FilePrint print = Print({{" +   394.50", "", true},
                                   {" +   12.00", "", false},
                                   {" GT   406.50", "", true},
                                   {"", "", true}});
    ASSERT_EQ(print.pages.size(), 1U);
    const auto& lines = print.pages[0].lines;
    ASSERT_EQ(AllLineTexts(print.pages),
              (Texts({"\u2022 + 394.50", "+ 12.00", "\u2022 GT 406.50", "\u2022"})));

    const PdfWord& mark = lines[0].words[0];
    EXPECT_NEAR(mark.left, print.printable.left(), kTolerance);
    // The line's text starts after the mark, and every line starts in the same column.
    const double column = lines[1].Left();
    EXPECT_GT(lines[0].words[1].left, mark.right + 2.0);
    EXPECT_NEAR(lines[0].words[1].left, column, 0.3);
    EXPECT_NEAR(lines[2].words[1].left, column, 0.3);
    EXPECT_NEAR(lines[2].words[0].left, mark.left, 0.3);
    // Marks take no room of their own: the lines keep their pitch, the empty line included.
    for (size_t l = 1; l < lines.size(); ++l) {
        EXPECT_NEAR(lines[l].Top() - lines[l - 1].Top(), kLinePitch, kTolerance) << l;
    }
}

TEST_F(SheetPdfTest, MarkedLineWithANote) {
    const FilePrint print = Print({{" +   394.50", "was 349.50", true}, {" +   1.00", "", false}});
    ASSERT_EQ(AllLineTexts(print.pages), (Texts({"\u2022 + 394.50", "was 349.50", "+ 1.00"})));
    const auto& lines = print.pages[0].lines;
    // The note moves in with the lines, four spaces from their column.
    EXPECT_NEAR(lines[1].Left() - lines[2].Left(), 3 * kSpace, kTolerance);
}

TEST_F(SheetPdfTest, LongNoteWrapsWithinThePrintableWidth) {
    const std::string note = Words(30);  // 200 characters
    ASSERT_EQ(note.size(), 200U);
    const FilePrint print = Print({{" +   1", note, false}, {" +   2", "", false}});
    ASSERT_EQ(print.pages.size(), 1U);
    const auto& lines = print.pages[0].lines;
    ASSERT_GE(lines.size(), 4U);
    QStringList noteWords;
    for (size_t l = 1; l + 1 < lines.size(); ++l) {
        EXPECT_TRUE(IsNote(lines[l])) << lines[l].Text().toStdString();
        EXPECT_NEAR(lines[l].Left(), print.printable.left() + 4 * kSpace, kTolerance);
        EXPECT_LE(lines[l].words.back().right, print.printable.right() + 0.3);
        EXPECT_NEAR(lines[l].Top() - lines[l - 1].Top(), l == 1 ? kLinePitch : kNotePitch,
                    kTolerance);
        noteWords.append(lines[l].Text());
    }
    EXPECT_EQ(noteWords.join(u' '), QString::fromStdString(note));
    EXPECT_EQ(lines.back().Text(), QStringLiteral("+ 2"));
}

// No note is that long from the window, but the paper must still hold the line and its note.
TEST_F(SheetPdfTest, NoteLongerThanAPageEndsInAnEllipsisOnItsLinesPage) {
    const FilePrint print = Print({{" +   1", Words(3000), false}, {" +   2", "", false}});
    ASSERT_EQ(print.pages.size(), 2U);
    const auto& first = print.pages[0].lines;
    ASSERT_GE(first.size(), 3U);
    EXPECT_EQ(first.front().Text(), QStringLiteral("+ 1"));
    EXPECT_TRUE(first.back().Text().endsWith(u'\u2026')) << first.back().Text().toStdString();
    EXPECT_LE(first.back().Top() + kNotePitch, print.printable.bottom() + 0.3);
    EXPECT_EQ(AllLineTexts({print.pages[1]}), QStringList{QStringLiteral("+ 2")});
}

TEST_F(SheetPdfTest, LineWithANoteAtThePageFootMovesToTheNextPageWithIt) {
    tapefile::TapeSheet sheet;
    for (int i = 1; i <= 120; ++i) {
        sheet.push_back({" +   " + std::to_string(i) + ".00", "", false});
    }
    // Without notes, the first page ends with some line; that line gets a note of two lines,
    // which the room left at the foot of the page cannot take.
    const FilePrint plain = Print(sheet);
    ASSERT_GE(plain.pages.size(), 2U);
    const size_t lastOnFirstPage = plain.pages[0].lines.size() - 1;
    sheet[lastOnFirstPage].note = Words(30);
    // Notes on lines of later pages too, so that several pages end near a note.
    for (size_t i = lastOnFirstPage + 5; i < sheet.size(); i += 9) {
        sheet[i].note = Words(30);
    }

    const FilePrint print = Print(sheet);

    ASSERT_GE(print.pages.size(), 2U);
    EXPECT_EQ(print.pages[0].lines.size(), lastOnFirstPage);
    EXPECT_EQ(print.pages[1].lines.front().Text(),
              QString::fromStdString(sheet[lastOnFirstPage].text).simplified());
    for (size_t p = 0; p < print.pages.size(); ++p) {
        const auto& lines = print.pages[p].lines;
        EXPECT_FALSE(IsNote(lines.front())) << "page " << p + 1 << " starts with a note";
        for (const PdfLine& line : lines) {
            EXPECT_LE(line.Top() + (IsNote(line) ? kNotePitch : kLinePitch),
                      print.printable.bottom() + 0.3)
                << "cut at the foot of page " << p + 1;
        }
    }
    // Every line and every word of every note, in order.
    QStringList expected;
    for (const tapefile::SheetLine& line : sheet) {
        expected.append(QString::fromStdString(line.text).simplified());
        if (!line.note.empty()) {
            expected.append(QString::fromStdString(line.note));
        }
    }
    // The lines of one note joined again.
    QStringList printed;
    bool inNote = false;
    for (const PdfPage& page : print.pages) {
        for (const PdfLine& line : page.lines) {
            if (IsNote(line) && inNote) {
                printed.back() += u' ' + line.Text();
            } else {
                printed.append(line.Text());
            }
            inNote = IsNote(line);
        }
    }
    EXPECT_EQ(printed, expected);
}

}  // namespace
}  // namespace tallivo::print::test
