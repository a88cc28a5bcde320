#include "print/tape_pages.h"

#include <algorithm>
#include <cmath>

#include <QColor>
#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QStringList>
#include <QTextLayout>
#include <QTextOption>

#include "tapefile/tape_text.h"

namespace tallivo::print {
namespace {

// Quiet on white paper, yet well above the contrast that small print needs (5.7 : 1).
const QColor kQuietGrey(0x66, 0x66, 0x66);
const QString kMark = QStringLiteral("\u2022");

QFont SerifFont(qreal points) {
    QFont font(QStringLiteral("Times New Roman"));
    // Where Times New Roman is missing, fontconfig picks its metric twin; the hint keeps any
    // other replacement a serif face.
    font.setStyleHint(QFont::Serif);
    font.setPointSizeF(points);
    return font;
}

bool AnyCorrected(const tapefile::TapeSheet& sheet) {
    return std::ranges::any_of(sheet, &tapefile::SheetLine::corrected);
}

// What the pages are laid out with, measured once on the device.
struct PageLayout {
    PageLayout(QPagedPaintDevice& device, bool marked)
        : lineFont(SerifFont(14)),
          noteFont(SerifFont(kNotePointSize)),
          line(lineFont, &device),
          note(noteFont, &device),
          pageHeight(device.height()),
          textLeft(marked ? line.horizontalAdvance(kMark + u' ') : 0),
          noteLeft(textLeft + line.horizontalAdvance(QString::fromLatin1(
                                  tapefile::kNoteIndent.data(), tapefile::kNoteIndent.size()))),
          noteWidth(std::max<qreal>(device.width() - noteLeft, note.averageCharWidth())),
          // A line and its note always fit on one page together, the first page's empty
          // line above them included.
          mostNoteLines(std::max(
              1, static_cast<int>(
                     std::floor((pageHeight - 2 * line.lineSpacing()) / note.lineSpacing())))) {}

    QFont lineFont;
    QFont noteFont;
    QFontMetricsF line;
    QFontMetricsF note;
    qreal pageHeight;
    qreal textLeft;
    qreal noteLeft;
    qreal noteWidth;
    int mostNoteLines;
};

// `note` broken into the lines it takes within the page's width, at most `mostNoteLines`;
// the last one kept ends in "…" when the note is longer.
QStringList NoteLines(const QString& note, const PageLayout& layout, QPaintDevice& device) {
    QTextLayout text(note, layout.noteFont, &device);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    text.setTextOption(option);
    QStringList lines;
    qsizetype lastStart = 0;
    text.beginLayout();
    for (QTextLine line = text.createLine(); line.isValid(); line = text.createLine()) {
        line.setLineWidth(layout.noteWidth);
        if (lines.size() == layout.mostNoteLines) {
            lines.back() =
                layout.note.elidedText(note.mid(lastStart), Qt::ElideRight, layout.noteWidth);
            break;
        }
        lastStart = line.textStart();
        lines.append(note.mid(lastStart, line.textLength()));
    }
    text.endLayout();
    return lines;
}

// Draws what a line carries besides its text: the mark at its left, and its note under it.
void DrawAdditions(QPainter& painter, const PageLayout& layout, qreal top, bool corrected,
                   const QStringList& note) {
    painter.save();
    painter.setPen(kQuietGrey);
    if (corrected) {
        painter.drawText(QPointF(0, top + layout.line.ascent()), kMark);
    }
    painter.setFont(layout.noteFont);
    qreal noteTop = top + layout.line.lineSpacing();
    for (const QString& noteLine : note) {
        painter.drawText(QPointF(layout.noteLeft, noteTop + layout.note.ascent()), noteLine);
        noteTop += layout.note.lineSpacing();
    }
    painter.restore();
}

}  // namespace

std::optional<QString> DrawTapePages(QPagedPaintDevice& device, QPainter& painter,
                                     const tapefile::TapeSheet& sheet) {
    const PageLayout layout(device, AnyCorrected(sheet));
    const qreal lineHeight = layout.line.lineSpacing();
    const qreal noteHeight = layout.note.lineSpacing();
    painter.setFont(layout.lineFont);

    // The empty line above the tape; the two below it draw nothing and start no page.
    qreal top = lineHeight;
    for (const tapefile::SheetLine& line : sheet) {
        const QString text = QString::fromStdString(line.text);
        const QStringList note =
            line.note.empty()
                ? QStringList()
                : NoteLines(QString::fromStdString(tapefile::NoteOnOneLine(line.note)), layout,
                            device);
        const qreal height = lineHeight + static_cast<qreal>(note.size()) * noteHeight;
        // Empty lines only move down: a page of nothing but empty lines would waste a sheet.
        if (text.isEmpty() && note.isEmpty() && !line.corrected) {
            top += height;
            continue;
        }
        if (top > 0 && top + height > layout.pageHeight) {
            if (!device.newPage()) {
                return QCoreApplication::translate("Print", "A new page could not be started.");
            }
            top = 0;
        }
        if (line.corrected || !note.isEmpty()) {
            DrawAdditions(painter, layout, top, line.corrected, note);
        }
        painter.drawText(QPointF(layout.textLeft, top + layout.line.ascent()), text);
        top += height;
    }
    return std::nullopt;
}

}  // namespace tallivo::print
