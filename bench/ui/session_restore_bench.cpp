// Start-up with a kept tape of a million lines: the stored session read and decoded, then the
// whole window built with it, against the window built with keeping off.  Two stored sessions:
// the million lines as the base state (a fresh file after an older version's file or a new
// start), and the million lines typed, two million key operations that the start does again.
// Medians of RUNS, as elapsed time and as the processor time of the thread (which other work on a
// busy machine does not stretch).
//
// Usage: session_restore_bench [RUNS]   (QT_QPA_PLATFORM=offscreen, or under a display)

#include <time.h>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/keys.h"
#include "session/operation_log.h"
#include "session/session_file.h"
#include "session/session_format.h"
#include "tape/tape_record.h"
#include "ui/app/main_window.h"
#include "ui/app/session_keeper.h"
#include "ui/tape/tape_view.h"

namespace {

constexpr int kTapeLines = 1'000'000;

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

// Builds the window, adds its times to `times`, and gives the lines it shows.
int TimedWindow(Times& times) {
    QElapsedTimer timer;
    timer.start();
    const double cpu = CpuMs();
    tallivo::ui::MainWindow window([](const tallivo::tapefile::TapeSheet&, QWidget&) {},
                                   [](const tallivo::tapefile::TapeSheet&, QWidget&) {});
    times.cpu.push_back(CpuMs() - cpu);
    times.elapsed.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    return window.controls().tape->Count();
}

void Report(const char* what, const Times& times) {
    std::printf("%-28s median %4.0f ms elapsed, %4.0f ms processor\n", what, Median(times.elapsed),
                Median(times.cpu));
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path()));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath(QStringLiteral("data"))));
    const QString settings = home.filePath(QStringLiteral("Tallivo/Tallivo.conf"));

    tallivo::tape::BaseState base;
    base.tape.reserve(kTapeLines);
    for (int line = 0; line < kTapeLines; ++line) {
        base.tape.push_back(" +   " + std::to_string(line) + ".00");
    }
    base.panel.selected = kTapeLines - 1;
    base.panel.entry = "123.45";
    base.registers.intDP = 2;
    base.registers.strFormat = "0.00";
    std::string baseBytes;
    tallivo::session::AppendBaseFile(baseBytes, base);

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
        for (int line = 0; line < kTapeLines; ++line) {
            record.PressKey(5);
            record.PressKey(tallivo::key::kAdd);
        }
        tallivo::session::AppendBaseFile(typedBytes, record.base());
        typedBytes += log.records();
    }
    const std::string path = QFile::encodeName(tallivo::ui::StoredSessionPath()).toStdString();
    const auto asBytes = [](const std::string& bytes) {
        return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
    };
    std::printf("session of %d lines: %.1f MiB as the base state, %.1f MiB typed\n", kTapeLines,
                static_cast<double>(baseBytes.size()) / (1024.0 * 1024.0),
                static_cast<double>(typedBytes.size()) / (1024.0 * 1024.0));

    Times decode;
    Times off;
    Times kept;
    Times replayed;
    int shown = 0;
    int shownTyped = 0;
    for (int run = 0; run < runs; ++run) {
        WriteFile(QFile::decodeName(path.c_str()), asBytes(baseBytes));
        QElapsedTimer timer;
        timer.start();
        const double cpu = CpuMs();
        {
            const auto file = tallivo::session::ReadSessionFile(path);
            const auto loaded = tallivo::session::LoadSession(file.bytes);
            if (loaded.session.tape.size() != base.tape.size()) {
                std::fputs("session_restore_bench: the session did not read back\n", stderr);
                return 1;
            }
        }
        decode.cpu.push_back(CpuMs() - cpu);
        decode.elapsed.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);

        WriteFile(settings, "[Set]\nDP=2\n");
        TimedWindow(off);
        WriteFile(settings, "[Set]\nDP=2\nKeepTape=true\n");
        shown = TimedWindow(kept);
        WriteFile(QFile::decodeName(path.c_str()), asBytes(typedBytes));
        shownTyped = TimedWindow(replayed);
    }
    Report("read and decoded", decode);
    Report("window, keeping off", off);
    Report("window, kept base restored", kept);
    Report("window, kept keys done again", replayed);
    std::printf("(%d and %d lines shown)\n", shown, shownTyped);
    return shown == kTapeLines && shownTyped == kTapeLines ? 0 : 1;
}
