// Start-up after a year of keeping the tape.  The year is RUNS_KEPT runs of KEYS keys ("5 +"
// pairs) from an empty base state in Fixed 2, each run starting with Clear All, kept as the
// program keeps it: a tape record whose operations the keeper hears, flushed every 2,000 keys
// (about every 2 seconds of steady typing), the keeper's writes heard between keys, and each
// run started again from the file the one before left.  Its start is measured against a start
// with keeping off that opens the same tape from its saved file (tallivo FILE), and against a
// start with keeping off and an empty tape.  Medians of RUNS, each start in a process of its
// own (start_measure.h), the kinds taking turns.  Then the kept file's size after a start and
// after a few keys, for the year kept so and for the year as a file that only grew (every
// operation since keeping began), which the first write after the start makes smaller.
//
// Usage: kept_year_bench [RUNS [RUNS_KEPT [KEYS]]]   (QT_QPA_PLATFORM=offscreen, or under a
//        display; a smaller year only for a short run that checks that it still works)

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "document/document_format.h"
#include "engine/keys.h"
#include "session/session_format.h"
#include "start_measure.h"
#include "tape/tape_document.h"
#include "tape/tape_record.h"
#include "tests/support/kept_run.h"
#include "ui/app/main_window.h"
#include "ui/app/session_keeper.h"
#include "ui/face/click_label.h"
#include "ui/face/face_controls.h"

namespace {

using tallivo::bench::Measure;
using tallivo::bench::Median;
using tallivo::bench::Report;
using tallivo::bench::Stopwatch;
using tallivo::bench::Times;
using tallivo::bench::WriteFile;

constexpr int kRunsKept = 250;
constexpr int kKeysPerRun = 28'000;
// Keys pressed after the start, to see what they add to the kept file.
constexpr int kKeysAfterStart = 20;
// Keys between two flushes of the simulated year: some 2 seconds of steady typing.
constexpr std::size_t kKeysPerFlush = 2000;
// The saved tape the "opened" task opens, as `tallivo FILE` does.
constexpr char kDocumentVariable[] = "TALLIVO_BENCH_DOCUMENT";

double MiB(std::uint64_t bytes) {
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

std::uint64_t StoredSize() {
    return static_cast<std::uint64_t>(QFileInfo(tallivo::ui::StoredSessionPath()).size());
}

// In a process of its own: the window started with the kept year, then a few keys pressed,
// and the events of the next three and a half seconds handled, the flush two seconds after a change
// and what it starts among them.  Prints the stored file's size before the start, after it, and
// after the keys, once the window has closed it.
int KeysAfterStart() {
    const std::uint64_t before = StoredSize();
    std::uint64_t started = 0;
    {
        const auto window = tallivo::bench::NewWindow();
        started = StoredSize();
        for (int key = 0; key < kKeysAfterStart; ++key) {
            window->Controls().keys.at(key % 2 == 0 ? 5 : tallivo::engine::key::kAdd)->click();
        }
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 3500) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        }
    }
    std::printf("%llu %llu %llu\n", static_cast<unsigned long long>(before),
                static_cast<unsigned long long>(started),
                static_cast<unsigned long long>(StoredSize()));
    return 0;
}

int MeasureOnce(int argc, char* argv[], std::string_view what) {
    QApplication app(argc, argv);
    if (what == "keys") {
        return KeysAfterStart();
    }
    if (what == "opened") {
        // The saved tape opened in the window, as a start with a file named on the command
        // line does.
        return tallivo::bench::MeasureWindow([](tallivo::ui::MainWindow& window) {
            window.OpenFile(QFile::decodeName(qgetenv(kDocumentVariable)));
        });
    }
    return tallivo::bench::MeasureWindow();
}

// What the year leaves: the kept file as the keeper leaves it, the same year as a file that
// only grew, and the tape shown as a saved tape.
struct Year {
    std::string grown;
    std::string document;
    int lines = 0;
    std::size_t keys = 0;
    double seconds = 0;
};

// A run's keys: Clear All, then "5 +" pairs.
std::vector<tallivo::engine::KeyNumber> RunOfKeys(int keysPerRun) {
    std::vector<tallivo::engine::KeyNumber> keys{tallivo::engine::key::kClearAll};
    const std::vector<tallivo::engine::KeyNumber> added =
        tallivo::test::FivesAdded(static_cast<std::size_t>(keysPerRun / 2));
    keys.insert(keys.end(), added.begin(), added.end());
    return keys;
}

// Keeps the year at `path`, a run at a time, each run started from the file the one before
// left; and writes it as a file that only grew.
Year KeepYear(const std::string& path, int runs, int keysPerRun) {
    Year year;
    const std::vector<tallivo::engine::KeyNumber> keys = RunOfKeys(keysPerRun);
    const Stopwatch stopwatch;
    for (int run = 0; run < runs; ++run) {
        tallivo::test::KeptRun window(path);
        if (!window.Start()) {
            std::fputs("kept_year_bench: a run could not start from the kept file\n", stderr);
            std::exit(1);
        }
        if (run == 0) {
            window.Record().SetDecimals(2);
        }
        window.Press(keys, kKeysPerFlush);
        window.Settle();
        if (run == runs - 1) {
            year.lines = window.Record().Tape().Size();
            year.document =
                tallivo::document::WriteDocument(tallivo::tape::DocumentOf(window.Record()));
        }
    }
    year.seconds = stopwatch.ElapsedMs() / 1000.0;

    std::vector<tallivo::engine::KeyNumber> allKeys;
    allKeys.reserve(keys.size() * static_cast<std::size_t>(runs));
    for (int run = 0; run < runs; ++run) {
        allKeys.insert(allKeys.end(), keys.begin(), keys.end());
    }
    tallivo::tape::BaseState start;
    start.registers.intDP = 2;
    start.registers.strFormat = "0.00";
    tallivo::tape::TapeRecord record(start);
    year.grown = tallivo::test::EveryOperationFile(record, allKeys);
    year.keys = record.Inputs().Size();
    return year;
}

void Ratio(const char* what, const Times& year, const Times& other) {
    std::printf("year kept / %-24s %.2fx elapsed, %.2fx processor\n", what,
                Median(year.elapsed) / Median(other.elapsed), Median(year.cpu) / Median(other.cpu));
}

// The stored file's sizes around a start and a few keys.
struct Sizes {
    unsigned long long before = 0;
    unsigned long long started = 0;
    unsigned long long keyed = 0;
};

std::optional<Sizes> SizesAfterKeys() {
    const auto printed = tallivo::bench::RunTask("keys");
    Sizes sizes;
    if (!printed || std::sscanf(printed->constData(), "%llu %llu %llu", &sizes.before,
                                &sizes.started, &sizes.keyed) != 3) {
        return std::nullopt;
    }
    return sizes;
}

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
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
    const QString documentPath = home.filePath(QStringLiteral("shown.tallivo"));
    qputenv(kDocumentVariable, QFile::encodeName(documentPath));

    WriteFile(settings, tallivo::bench::kKeepingOn);
    const Year year = KeepYear(QFile::encodeName(path).toStdString(), runsKept, keysPerRun);
    const QByteArray kept = ReadAll(path);
    WriteFile(documentPath, year.document);
    std::printf(
        "a year of %d runs of %d keys (%zu keys, kept in %.1f s): the kept file %.2f MiB (%lld "
        "bytes); the %d lines shown as a saved tape %.2f MiB; the year as a file that only grew "
        "%.1f MiB\n",
        runsKept, keysPerRun, year.keys, year.seconds, MiB(static_cast<std::uint64_t>(kept.size())),
        static_cast<long long>(kept.size()), year.lines, MiB(year.document.size()),
        MiB(year.grown.size()));

    Times keptTimes;
    Times opened;
    Times off;
    bool whole = true;
    const auto shows = [&whole](std::optional<int> shown, int expected) {
        whole = whole && shown == expected;
    };
    const std::string_view keptBytes(kept.constData(), static_cast<std::size_t>(kept.size()));
    for (int run = 0; run < runs; ++run) {
        WriteFile(settings, tallivo::bench::kKeepingOn);
        WriteFile(path, keptBytes);
        shows(Measure("window", keptTimes), year.lines);
        WriteFile(settings, tallivo::bench::kKeepingOff);
        shows(Measure("opened", opened), year.lines);
        shows(Measure("window", off), 0);
    }
    WriteFile(settings, tallivo::bench::kKeepingOn);
    WriteFile(path, keptBytes);
    const std::optional<Sizes> keptSizes = SizesAfterKeys();
    WriteFile(path, year.grown);
    const std::optional<Sizes> grownSizes = SizesAfterKeys();
    if (!whole || !keptSizes || !grownSizes) {
        std::fputs("kept_year_bench: a measurement failed or showed other lines\n", stderr);
        return 1;
    }
    Report("window, year kept", keptTimes);
    Report("window, same tape opened", opened);
    Report("window, keeping off", off);
    Ratio("same tape opened, off:", keptTimes, opened);
    Ratio("keeping off, empty:", keptTimes, off);
    std::printf("kept file: %llu bytes, %llu after the start, %llu after %d keys\n",
                keptSizes->before, keptSizes->started, keptSizes->keyed, kKeysAfterStart);
    std::printf("a file that only grew: %llu bytes, %llu after the start, %llu after %d keys\n",
                grownSizes->before, grownSizes->started, grownSizes->keyed, kKeysAfterStart);
    return 0;
}
