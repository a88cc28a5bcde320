// Start-up with a kept tape of a million lines: the stored session read into a tape record,
// then the whole window built with it, against the window built with keeping off.  Three stored
// sessions: the million lines as the base state (a fresh file after an older version's file or
// a new start); the million lines typed, two million key operations that the start does again;
// the million lines typed, opened from a saved tape, kept as that document (its inputs, which
// the start opens again) with a link to its file; and the million lines typed in one run with
// the keeper keeping them, flushed every 2,000 keys, as it leaves the file.  Medians of RUNS,
// as elapsed time and as the processor time of the thread (which other work on a busy machine
// does not stretch), and the peak memory of the measuring process.
//
// Each measurement runs in a process of its own (start_measure.h).
//
// Usage: session_restore_bench [RUNS [LINES]]   (QT_QPA_PLATFORM=offscreen, or under a display;
//        fewer LINES than the million only for a short run that checks that it still works)

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/keys.h"
#include "session/record_restorer.h"
#include "session/session_file.h"
#include "session/session_format.h"
#include "start_measure.h"
#include "tape/tape_document.h"
#include "tape/tape_record.h"
#include "tests/support/kept_run.h"
#include "ui/app/session_keeper.h"

namespace {

using tallivo::bench::Measure;
using tallivo::bench::Report;
using tallivo::bench::Times;
using tallivo::bench::WriteFile;

constexpr int kTapeLines = 1'000'000;

// One measurement in this process: "record" reads the stored session into a tape record,
// "window" builds the window.  Prints the elapsed and processor milliseconds and the lines
// shown.
int MeasureOnce(int argc, char* argv[], std::string_view what) {
    QApplication app(argc, argv);
    if (what != "record") {
        return tallivo::bench::MeasureWindow();
    }
    const tallivo::bench::Stopwatch stopwatch;
    tallivo::tape::TapeRecord record;
    {
        tallivo::session::RecordRestorer restorer(record);
        const std::string path = QFile::encodeName(tallivo::ui::StoredSessionPath()).toStdString();
        const auto stored = tallivo::session::LoadSessionFile(path, restorer);
        restorer.Finish(stored.loaded.session);
    }
    const double cpu = stopwatch.CpuMs();
    const double elapsed = stopwatch.ElapsedMs();
    tallivo::bench::PrintMeasured(elapsed, cpu, record.Tape().Size());
    return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (const auto task = tallivo::bench::ChildTask(argc, argv)) {
        return MeasureOnce(argc, argv, *task);
    }
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    // Fewer lines only for a short run that checks that the benchmark still works.
    const int lines = argc > 2 ? std::max(1, std::atoi(argv[2])) : kTapeLines;
    // The measuring processes inherit these.
    const QTemporaryDir home;
    const QString settings = tallivo::bench::UseHome(home);

    tallivo::tape::BaseState base;
    base.tape.reserve(lines);
    for (int line = 0; line < lines; ++line) {
        base.tape.push_back(" +   " + std::to_string(line) + ".00");
    }
    base.panel.selected = lines - 1;
    base.panel.entry = "123.45";
    base.registers.intDP = 2;
    base.registers.strFormat = "0.00";
    std::string baseBytes;
    tallivo::session::AppendBaseFile(baseBytes, base);
    base = {};

    // The same number of lines typed: "5 +" a million times.
    const std::vector<tallivo::engine::KeyNumber> typedKeys =
        tallivo::test::FivesAdded(static_cast<std::size_t>(lines));
    std::string typedBytes;
    {
        tallivo::tape::BaseState start;
        start.registers.intDP = 2;
        start.registers.strFormat = "0.00";
        tallivo::tape::TapeRecord record(start);
        typedBytes = tallivo::test::EveryOperationFile(record, typedKeys);
    }
    std::string documentBytes;
    {
        tallivo::tape::TapeDocument document;
        document.base.registers.intDP = 2;
        document.base.registers.strFormat = "0.00";
        document.inputs.reserve(2 * static_cast<std::size_t>(lines));
        for (int line = 0; line < lines; ++line) {
            document.inputs.push_back({tallivo::tape::InputKind::kKey, 5, 0});
            document.inputs.push_back(
                {tallivo::tape::InputKind::kKey, tallivo::engine::key::kAdd, 0});
        }
        tallivo::session::AppendDocumentFile(documentBytes, document);
        tallivo::session::AppendLinkRecord(
            documentBytes,
            {QFile::encodeName(home.filePath(QStringLiteral("long.tallivo"))).toStdString(),
             false});
    }
    const QString path = tallivo::ui::StoredSessionPath();
    // The same lines typed with the keeper keeping them, as the file is after that run.
    QByteArray keptBytes;
    {
        QFile::remove(path);
        tallivo::test::KeptRun window(QFile::encodeName(path).toStdString());
        if (!window.Start()) {
            std::fputs("session_restore_bench: the keeper could not start\n", stderr);
            return 1;
        }
        window.Record().SetDecimals(2);
        window.Press(typedKeys, 2000);
        window.Settle();
        window.End();
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            keptBytes = file.readAll();
        }
    }
    std::printf(
        "session of %d lines: %.1f MiB as the base state, %.1f MiB typed, %.1f MiB a document, "
        "%.1f MiB typed and kept by the keeper\n",
        lines, static_cast<double>(baseBytes.size()) / (1024.0 * 1024.0),
        static_cast<double>(typedBytes.size()) / (1024.0 * 1024.0),
        static_cast<double>(documentBytes.size()) / (1024.0 * 1024.0),
        static_cast<double>(keptBytes.size()) / (1024.0 * 1024.0));

    Times decode;
    Times off;
    Times kept;
    Times replayed;
    Times document;
    Times keptTyped;
    bool whole = true;
    const auto shows = [&whole](std::optional<int> shown, int expected) {
        whole = whole && shown == expected;
    };
    for (int run = 0; run < runs; ++run) {
        WriteFile(path, baseBytes);
        shows(Measure("record", decode), lines);
        WriteFile(settings, tallivo::bench::kKeepingOff);
        shows(Measure("window", off), 0);
        WriteFile(settings, tallivo::bench::kKeepingOn);
        shows(Measure("window", kept), lines);
        WriteFile(path, typedBytes);
        shows(Measure("window", replayed), lines);
        WriteFile(path, documentBytes);
        shows(Measure("window", document), lines);
        WriteFile(path, std::string_view(keptBytes.constData(),
                                         static_cast<std::size_t>(keptBytes.size())));
        shows(Measure("window", keptTyped), lines);
    }
    if (!whole) {
        std::fputs("session_restore_bench: a measurement failed or showed other lines\n", stderr);
        return 1;
    }
    Report("read into a record", decode);
    Report("window, keeping off", off);
    Report("window, kept base restored", kept);
    Report("window, kept keys done again", replayed);
    Report("window, kept document opened", document);
    Report("window, typed and kept", keptTyped);
    return 0;
}
