// Printing a 10,000-line tape, to a PDF file and through the CUPS queue of
// tools/cups-pdf-server.sh until the queue's PDF is complete.  Runs headless on its own.
#include <chrono>
#include <string>
#include <thread>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryDir>

#include "print/print_tape.h"
#include "tapefile/tape_sheet.h"

namespace tallivo {
namespace {

constexpr int kTapeLines = 10'000;
constexpr auto kJobTimeout = std::chrono::seconds(120);

tapefile::TapeSheet LongTape() {
    tapefile::TapeSheet tape;
    for (int i = 1; i <= kTapeLines; ++i) {
        tape.push_back({i % 10 == 0 ? std::string(" ---------------")
                                    : " +   " + std::to_string(i * 37) + ".25",
                        {},
                        false});
    }
    return tape;
}

// The same tape after corrections: every fifth line with a note, every twentieth marked.
tapefile::TapeSheet CorrectedLongTape() {
    tapefile::TapeSheet tape = LongTape();
    for (std::size_t i = 0; i < tape.size(); ++i) {
        // Indexes count from 0, so notes fall on 0, 5, 10 and so on, and never on a rule, whose
        // index ends in 9. Each marked line has a note too, as 20 is a multiple of 5: 2,000 notes,
        // 500 marks.
        if (i % 5 == 0) {
            tape[i].note = "invoice " + std::to_string(4000 + i) + ", paid by card";
        }
        tape[i].corrected = i % 20 == 0;
    }
    return tape;
}

// The first step answers yes at once, where a dialog would ask; the second turns a failure into a
// skipped benchmark. It holds a reference to state, so the steps must not outlive the run.
print::PrintTapeSteps WithoutDialog(benchmark::State& state) {
    return {[](QPrinter&) { return true; },
            [&state](const QString& reason) { state.SkipWithError(reason.toStdString().c_str()); }};
}

QStringList PdfFiles(const QString& folder) {
    return QDir(folder).entryList({QStringLiteral("*.pdf")}, QDir::Files);
}

// The queue's PDF is complete once it ends with its end-of-file marker.
bool WaitForNewPdf(const QString& folder, const QStringList& before) {
    const auto deadline = std::chrono::steady_clock::now() + kJobTimeout;
    while (std::chrono::steady_clock::now() < deadline) {
        for (const QString& name : PdfFiles(folder)) {
            QFile pdf(QDir(folder).filePath(name));
            // The size test comes before the seek, which would otherwise get a negative position.
            // Only the last 32 bytes are read: from 4,968 on in a file of 5,000.
            if (!before.contains(name) && pdf.open(QIODevice::ReadOnly) && pdf.size() > 32 &&
                pdf.seek(pdf.size() - 32) && pdf.readAll().contains("%%EOF")) {
                return true;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

void PrintToPdfFile(benchmark::State& state, const tapefile::TapeSheet& tape) {
    const QTemporaryDir folder;
    while (state.KeepRunning()) {
        // A new printer for each iteration, so its setup is part of the time; each print writes to
        // the same file name.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(folder.filePath(QStringLiteral("tape.pdf")));
        print::PrintTape(tape, printer, WithoutDialog(state));
    }
}
BENCHMARK_CAPTURE(PrintToPdfFile, plain, LongTape())->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(PrintToPdfFile, notesAndMarks, CorrectedLongTape())
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void PrintThroughCupsQueue(benchmark::State& state) {
    const QString queue = qEnvironmentVariable("TALLIVO_CUPS_QUEUE");
    const QString folder = qEnvironmentVariable("TALLIVO_CUPS_PDF_DIR");
    if (queue.isEmpty() || !QPrinterInfo::availablePrinterNames().contains(queue)) {
        state.SkipWithError("no private CUPS server: start one with tools/cups-pdf-server.sh");
        return;
    }
    const tapefile::TapeSheet tape = LongTape();
    while (state.KeepRunning()) {
        // Taken before the job is sent, since WaitForNewPdf recognises the result by a name that
        // is not in this list.
        const QStringList before = PdfFiles(folder);
        QPrinter printer(QPrinter::HighResolution);
        printer.setPrinterName(queue);
        printer.setDocName(QStringLiteral("Tallivo tape"));
        print::PrintTape(tape, printer, WithoutDialog(state));
        if (!WaitForNewPdf(folder, before)) {
            state.SkipWithError("the queue wrote no PDF in time");
            return;
        }
    }
}
// Wall-clock time, because the queue works in other processes whose CPU time would not be counted
// here.
BENCHMARK(PrintThroughCupsQueue)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
}  // namespace tallivo

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Must come before QApplication, which picks its platform plugin when constructed. A value
    // already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    const QApplication app(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
