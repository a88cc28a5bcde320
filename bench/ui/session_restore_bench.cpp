// Start-up with a kept tape of a million lines: the stored session read into a tape record,
// then the whole window built with it, against the window built with keeping off.  Three stored
// sessions: the million lines as the base state (a fresh file after an older version's file or
// a new start); the million lines typed, two million key operations that the start does again;
// and the million lines typed, opened from a saved tape, kept as that document (its inputs,
// which the start opens again) with a link to its file.  Medians of RUNS, as elapsed time and as
// the processor time of the thread (which other work on a busy machine does not stretch).
//
// Each measurement runs in a process of its own, started for it, as Tallivo's start is: in one
// process the later windows would reuse the memory that the earlier ones freed, and never pay
// for the fresh pages that a start pays for.
//
// Usage: session_restore_bench [RUNS [LINES]]   (QT_QPA_PLATFORM=offscreen, or under a display;
//        fewer LINES than the million only for a short run that checks that it still works)

#include <time.h>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

#include "engine/keys.h"
#include "session/operation_log.h"
#include "session/record_restorer.h"
#include "session/session_file.h"
#include "session/session_format.h"
#include "tape/tape_document.h"
#include "tape/tape_record.h"
#include "ui/app/main_window.h"
#include "ui/app/session_keeper.h"
#include "ui/tape/tape_view.h"

namespace {

constexpr int kTapeLines = 1'000'000;
constexpr const char* kOne = "--one";

double CpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

struct Times {
    std::vector<double> elapsed;
    std::vector<double> cpu;
};

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "session_restore_bench: cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
}

// One measurement in this process: "record" reads the stored session into a tape record,
// "window" builds the window.  Prints the elapsed and processor milliseconds and the lines
// shown.
int MeasureOnce(int argc, char* argv[], const char* what) {
    QApplication app(argc, argv);
    QElapsedTimer timer;
    timer.start();
    const double cpu = CpuMs();
    int lines = 0;
    double elapsed = 0;
    double used = 0;
    if (std::strcmp(what, "record") == 0) {
        tallivo::tape::TapeRecord record;
        {
            tallivo::session::RecordRestorer restorer(record);
            const std::string path =
                QFile::encodeName(tallivo::ui::StoredSessionPath()).toStdString();
            const auto stored = tallivo::session::LoadSessionFile(path, restorer);
            restorer.Finish(stored.loaded.session);
        }
        used = CpuMs() - cpu;
        elapsed = static_cast<double>(timer.nsecsElapsed()) / 1e6;
        lines = record.Tape().Size();
    } else {
        tallivo::ui::MainWindow window([](const tallivo::tapefile::TapeSheet&, QWidget&) {},
                                       [](const tallivo::tapefile::TapeSheet&, QWidget&,
                                          const tallivo::ui::MainWindow::DocumentWriter&) {});
        used = CpuMs() - cpu;
        elapsed = static_cast<double>(timer.nsecsElapsed()) / 1e6;
        lines = window.Controls().tape->Count();
    }
    std::printf("%f %f %d\n", elapsed, used, lines);
    return 0;
}

// Runs one measurement in a process of its own; the lines it shows, or none when it failed.
std::optional<int> Measure(const char* what, Times& times) {
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {QString::fromLatin1(kOne), QString::fromLatin1(what)});
    if (!child.waitForFinished(-1) || child.exitCode() != 0) {
        return std::nullopt;
    }
    double elapsed = 0;
    double cpu = 0;
    int lines = 0;
    if (std::sscanf(child.readAllStandardOutput().constData(), "%lf %lf %d", &elapsed, &cpu,
                    &lines) != 3) {
        return std::nullopt;
    }
    times.elapsed.push_back(elapsed);
    times.cpu.push_back(cpu);
    return lines;
}

void Report(const char* what, const Times& times) {
    std::printf("%-28s median %4.0f ms elapsed, %4.0f ms processor\n", what, Median(times.elapsed),
                Median(times.cpu));
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc == 3 && std::strcmp(argv[1], kOne) == 0) {
        return MeasureOnce(argc, argv, argv[2]);
    }
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    // Fewer lines only for a short run that checks that the benchmark still works.
    const int lines = argc > 2 ? std::max(1, std::atoi(argv[2])) : kTapeLines;
    // The measuring processes inherit these.
    const QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path()));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath(QStringLiteral("data"))));
    const QString settings = home.filePath(QStringLiteral("Tallivo/Tallivo.conf"));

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
    std::string typedBytes;
    {
        tallivo::tape::TapeRecord record;
        tallivo::session::OperationLog log;
        record.SetOperationListener(&log);
        tallivo::tape::BaseState start;
        start.registers.intDP = 2;
        start.registers.strFormat = "0.00";
        record.Reset(start);
        for (int line = 0; line < lines; ++line) {
            record.PressKey(5);
            record.PressKey(tallivo::engine::key::kAdd);
        }
        tallivo::session::AppendBaseFile(typedBytes, record.Base());
        typedBytes += log.Records();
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
    const auto asBytes = [](const std::string& bytes) {
        return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
    };
    std::printf(
        "session of %d lines: %.1f MiB as the base state, %.1f MiB typed, %.1f MiB a document\n",
        lines, static_cast<double>(baseBytes.size()) / (1024.0 * 1024.0),
        static_cast<double>(typedBytes.size()) / (1024.0 * 1024.0),
        static_cast<double>(documentBytes.size()) / (1024.0 * 1024.0));

    Times decode;
    Times off;
    Times kept;
    Times replayed;
    Times document;
    bool whole = true;
    const auto shows = [&whole](std::optional<int> shown, int expected) {
        whole = whole && shown == expected;
    };
    for (int run = 0; run < runs; ++run) {
        WriteFile(path, asBytes(baseBytes));
        shows(Measure("record", decode), lines);
        WriteFile(settings, "[Set]\nDP=2\n");
        shows(Measure("window", off), 0);
        WriteFile(settings, "[Set]\nDP=2\nKeepTape=true\n");
        shows(Measure("window", kept), lines);
        WriteFile(path, asBytes(typedBytes));
        shows(Measure("window", replayed), lines);
        WriteFile(path, asBytes(documentBytes));
        shows(Measure("window", document), lines);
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
    return 0;
}
