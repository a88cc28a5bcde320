// Start-up after a year of keeping the tape: the kept file holds the state where keeping began
// and every operation since, Clear All included, and a start does them all again.  The year is
// RUNS_KEPT runs of KEYS keys ("5 +" pairs), each run starting with Clear All, from an empty
// base state in Fixed 2, written as the program writes it (a tape record heard by an operation
// log).  Its start is measured against a start with keeping off and against a start with a
// kept file that holds only the tape shown (the last run's lines) as its base state: the same
// tape without the year behind it.  Medians of RUNS, each start in a process of its own
// (start_measure.h), the three kinds taking turns.  Then the kept file's size after a start
// and after a few keys.
//
// Usage: kept_year_bench [RUNS [RUNS_KEPT [KEYS]]]   (QT_QPA_PLATFORM=offscreen, or under a
//        display; a smaller year only for a short run that checks that it still works)

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "engine/keys.h"
#include "session/operation_log.h"
#include "session/session_format.h"
#include "start_measure.h"
#include "tape/tape_record.h"
#include "ui/app/main_window.h"
#include "ui/app/session_keeper.h"
#include "ui/face/click_label.h"
#include "ui/face/face_controls.h"

namespace {

using tallivo::bench::Measure;
using tallivo::bench::Median;
using tallivo::bench::Report;
using tallivo::bench::Times;
using tallivo::bench::WriteFile;

constexpr int kRunsKept = 250;
constexpr int kKeysPerRun = 28'000;
// Keys pressed after the start, to see what they add to the kept file.
constexpr int kKeysAfterStart = 20;

double MiB(std::uint64_t bytes) {
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

std::uint64_t StoredSize() {
    return static_cast<std::uint64_t>(QFileInfo(tallivo::ui::StoredSessionPath()).size());
}

// In a process of its own: the window started with the kept year, then a few keys pressed.
// Prints the stored file's size after the start and after the keys, once the window has
// closed it.
int KeysAfterStart() {
    const std::uint64_t before = StoredSize();
    std::uint64_t started = 0;
    {
        const auto window = tallivo::bench::NewWindow();
        started = StoredSize();
        for (int key = 0; key < kKeysAfterStart; ++key) {
            window->Controls().keys.at(key % 2 == 0 ? 5 : tallivo::engine::key::kAdd)->click();
        }
    }
    std::printf("%llu %llu %llu\n", static_cast<unsigned long long>(before),
                static_cast<unsigned long long>(started),
                static_cast<unsigned long long>(StoredSize()));
    return 0;
}

int MeasureOnce(int argc, char* argv[], std::string_view what) {
    QApplication app(argc, argv);
    return what == "keys" ? KeysAfterStart() : tallivo::bench::MeasureWindow();
}

// What the year leaves: the kept file, and the tape it shows as a base state of its own.
struct Year {
    std::string kept;
    std::string shownAsBase;
    int lines = 0;
    std::size_t operations = 0;
};

Year KeepYear(int runs, int keysPerRun) {
    Year year;
    tallivo::tape::TapeRecord record;
    tallivo::session::OperationLog log;
    record.SetOperationListener(&log);
    tallivo::tape::BaseState start;
    start.registers.intDP = 2;
    start.registers.strFormat = "0.00";
    record.Reset(start);
    for (int run = 0; run < runs; ++run) {
        record.PressKey(tallivo::engine::key::kClearAll);
        for (int key = 0; key < keysPerRun; key += 2) {
            record.PressKey(5);
            record.PressKey(tallivo::engine::key::kAdd);
        }
    }
    tallivo::session::AppendBaseFile(year.kept, record.Base());
    year.kept += log.Records();
    year.operations = record.Inputs().Size();

    tallivo::tape::BaseState shown;
    year.lines = record.Tape().Size();
    shown.tape.reserve(static_cast<std::size_t>(year.lines));
    for (int line = 0; line < year.lines; ++line) {
        shown.tape.push_back(record.Tape().Text(line));
    }
    shown.panel = record.Panel();
    shown.registers = record.Registers();
    tallivo::session::AppendBaseFile(year.shownAsBase, shown);
    return year;
}

void Ratio(const char* what, const Times& year, const Times& other) {
    std::printf("year kept / %-20s %.2fx elapsed, %.2fx processor\n", what,
                Median(year.elapsed) / Median(other.elapsed), Median(year.cpu) / Median(other.cpu));
}

}  // namespace

int main(int argc, char* argv[]) {
    if (const auto task = tallivo::bench::ChildTask(argc, argv)) {
        return MeasureOnce(argc, argv, *task);
    }
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const int runsKept = argc > 2 ? std::max(1, std::atoi(argv[2])) : kRunsKept;
    const int keysPerRun = argc > 3 ? std::max(2, std::atoi(argv[3])) / 2 * 2 : kKeysPerRun;
    const QTemporaryDir home;
    const QString settings = tallivo::bench::UseHome(home);
    const QString path = tallivo::ui::StoredSessionPath();

    const Year year = KeepYear(runsKept, keysPerRun);
    std::printf(
        "a year of %d runs of %d keys: %zu key operations kept in %.1f MiB (%zu bytes); "
        "the %d lines shown as a base state: %.2f MiB\n",
        runsKept, keysPerRun, year.operations, MiB(year.kept.size()), year.kept.size(), year.lines,
        MiB(year.shownAsBase.size()));

    Times kept;
    Times off;
    Times shownOnly;
    bool whole = true;
    const auto shows = [&whole](std::optional<int> shown, int expected) {
        whole = whole && shown == expected;
    };
    for (int run = 0; run < runs; ++run) {
        WriteFile(settings, tallivo::bench::kKeepingOn);
        WriteFile(path, year.kept);
        shows(Measure("window", kept), year.lines);
        WriteFile(settings, tallivo::bench::kKeepingOff);
        shows(Measure("window", off), 0);
        WriteFile(settings, tallivo::bench::kKeepingOn);
        WriteFile(path, year.shownAsBase);
        shows(Measure("window", shownOnly), year.lines);
    }
    WriteFile(path, year.kept);
    const auto sizes = tallivo::bench::RunTask("keys");
    unsigned long long before = 0;
    unsigned long long started = 0;
    unsigned long long keyed = 0;
    if (!whole || !sizes ||
        std::sscanf(sizes->constData(), "%llu %llu %llu", &before, &started, &keyed) != 3) {
        std::fputs("kept_year_bench: a measurement failed or showed other lines\n", stderr);
        return 1;
    }
    Report("window, year kept", kept);
    Report("window, keeping off", off);
    Report("window, shown tape as base", shownOnly);
    Ratio("keeping off:", kept, off);
    Ratio("shown tape as base:", kept, shownOnly);
    std::printf("kept file: %llu bytes written, %llu after the start, %llu after %d keys\n", before,
                started, keyed, kKeysAfterStart);
    return 0;
}
