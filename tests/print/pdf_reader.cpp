/*
 * Turns a PDF into pages, lines and words by running poppler's command-line tools and parsing what
 * they print. The XML is read in one pass: a page element starts a new page, and the words after
 * it are grouped into lines by their bottom edge. Lines are sorted from top to bottom only once
 * the whole document is read. Tool and parse failures are recorded as test failures without
 * throwing, so callers still get whatever was read.
 */
#include "tests/print/pdf_reader.h"

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>
#include <QXmlStreamReader>

namespace tallivo::print::test {
namespace {

QByteArray Run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    // Waits up to 60 seconds. A timeout or a nonzero exit code fails the test, yet the output so
    // far is still returned.
    const bool finished = process.waitForFinished(60'000);
    EXPECT_TRUE(finished && process.exitCode() == 0)
        << program.toStdString() << " failed on " << arguments.join(u' ').toStdString() << ": "
        << process.readAllStandardError().toStdString();
    return process.readAllStandardOutput();
}

double Attribute(const QXmlStreamReader& xml, const char* name) {
    return xml.attributes().value(QLatin1String(name)).toDouble();
}

// Words on one line share a baseline; allow for rounding in the PDF's numbers.
constexpr double kSameLine = 0.5;

void AddWord(PdfPage& page, PdfWord word) {
    auto line = std::find_if(page.lines.begin(), page.lines.end(), [&](const PdfLine& l) {
        return std::abs(l.words.front().bottom - word.bottom) < kSameLine;
    });
    if (line == page.lines.end()) {
        page.lines.push_back(PdfLine{{std::move(word)}});
        return;
    }
    line->words.push_back(std::move(word));
    std::sort(line->words.begin(), line->words.end(),
              [](const PdfWord& a, const PdfWord& b) { return a.left < b.left; });
}

}  // namespace

QString PdfLine::Text() const {
    QStringList texts;
    for (const PdfWord& word : words) {
        texts.append(word.text);
    }
    return texts.join(u' ');
}

std::vector<PdfPage> ReadPdfPages(const QString& file) {
    QXmlStreamReader xml(
        Run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), file, QStringLiteral("-")}));
    std::vector<PdfPage> pages;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) {
            continue;
        }
        if (xml.name() == u"page") {
            pages.push_back({Attribute(xml, "width"), Attribute(xml, "height"), {}});
        } else if (xml.name() == u"word" && !pages.empty()) {
            // The box must be read before the text: `readElementText` moves the reader on to the
            // closing tag, where these attributes are gone.
            PdfWord word{Attribute(xml, "xMin"),
                         Attribute(xml, "yMin"),
                         Attribute(xml, "xMax"),
                         Attribute(xml, "yMax"),
                         {}};
            word.text = xml.readElementText();
            AddWord(pages.back(), std::move(word));
        }
    }
    // Malformed XML also ends the loop, so this check tells it from a complete read.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    for (PdfPage& page : pages) {
        std::sort(page.lines.begin(), page.lines.end(),
                  [](const PdfLine& a, const PdfLine& b) { return a.Top() < b.Top(); });
    }
    return pages;
}

QStringList ReadPdfFonts(const QString& file) {
    const QStringList rows =
        QString::fromUtf8(Run(QStringLiteral("pdffonts"), {file})).split(u'\n', Qt::SkipEmptyParts);
    // Two heading rows, then one font a row with its name first.
    QStringList names;
    // With no more than the heading rows the loop does not run and the list stays empty.
    for (qsizetype i = 2; i < rows.size(); ++i) {
        names.append(rows[i].section(u' ', 0, 0));
    }
    return names;
}

QStringList AllLineTexts(const std::vector<PdfPage>& pages) {
    QStringList texts;
    for (const PdfPage& page : pages) {
        for (const PdfLine& line : page.lines) {
            texts.append(line.Text());
        }
    }
    return texts;
}

}  // namespace tallivo::print::test
