// Prints a long tape to a PDF file, for tests that interrupt a print from outside.
//   long_tape_to_pdf FILE LINES
// Exits 0 when the file was written, 1 when the print failed, 2 on wrong arguments.
#include <iostream>
#include <string>

#include <QApplication>
#include <QPrinter>

#include "print/print_tape.h"
#include "tapefile/tape_sheet.h"

int main(int argc, char* argv[]) {
    const QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    bool counted = false;
    const int lines = args.size() == 3 ? args[2].toInt(&counted) : 0;
    if (!counted) {
        std::cerr << "usage: long_tape_to_pdf FILE LINES\n";
        return 2;
    }
    tallivo::tapefile::TapeSheet tape;
    for (int i = 1; i <= lines; ++i) {
        tape.push_back({" +   " + std::to_string(i) + ".00", {}, false});
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(args[1]);
    bool failed = false;
    tallivo::print::PrintTape(tape, printer,
                              {[](QPrinter&) { return true; },
                               [&failed](const QString& reason) {
                                   std::cerr << reason.toStdString() << '\n';
                                   failed = true;
                               }});
    return failed ? 1 : 0;
}
