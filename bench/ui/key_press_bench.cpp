// Time of one key press through the window, from the key event to the repainted display,
// with a tape of a million lines, then the same keys clicked on the face.  Prints median,
// 90th and 99th percentile per kind of key.
//
// With --keep-tape, the window starts with "Keep Tape Between Runs" on and the tape brought
// back from a stored session, so each key press also appends its record.  The first key's
// append is made to fail (the file may grow no larger for that moment, as on a full disk), so
// the first flush (2 s after it) rewrites the whole file on the keeper's thread while the
// keys go on: give enough presses to outlast it (the last line says whether the file was
// rewritten meanwhile; 60000 presses outlast it on an idle 2-core machine).
//
// With --compact instead, the stored session is the lines typed ("5 +" each) in a file that
// holds every operation since keeping began, as files were before they were made smaller: the
// first flush (2 s after the first key) makes it smaller on the keeper's thread while the keys
// go on.
//
// Usage: key_press_bench [PRESSES [LINES]] [--keep-tape | --compact]   (under a display, or
//        QT_QPA_PLATFORM=offscreen; fewer LINES than the million only for a short run that
//        checks that the benchmark still works)
//        bench/ui/with_screen_reader.sh build/bench/ui/key_press_bench [PRESSES]

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/keys.h"
#include "session/session_format.h"
#include "tape/tape_record.h"
#include "tests/support/kept_run.h"
#include "tests/ui/paint_counter.h"
#include "ui/app/main_window.h"
#include "ui/app/session_keeper.h"
#include "ui/face/click_label.h"
#include "ui/face/panel_label.h"
#include "ui/tape/tape_view.h"

namespace {

using tallivo::ui::test::PaintCounter;

constexpr int kTapeLines = 1'000'000;
constexpr qint64 kPressTimeoutMs = 1000;

// One kind of key's presses: each one's time, and when it started, in ms from the first press.
struct Presses {
    std::vector<double> micros;
    std::vector<double> startMs;

    void Add(double took, double start) {
        micros.push_back(took);
        startMs.push_back(start);
    }
    void Clear() {
        micros.clear();
        startMs.clear();
    }
};

// Also says which press was the slowest and when it came, so that a slow press can be laid
// beside what ran then (the flush, the rewrite).
void Report(const char* what, Presses& presses) {
    std::vector<double>& micros = presses.micros;
    const auto slowest = std::max_element(micros.begin(), micros.end()) - micros.begin();
    const std::size_t index = static_cast<std::size_t>(slowest);
    std::printf("%-28s slowest: press %zu of %zu, %.0f ms into the run\n", what, index + 1,
                micros.size(), presses.startMs[index]);
    std::sort(micros.begin(), micros.end());
    const auto at = [&micros](double share) {
        return micros[static_cast<std::size_t>(share * static_cast<double>(micros.size() - 1))];
    };
    const auto over5ms =
        std::count_if(micros.begin(), micros.end(), [](double us) { return us > 5000; });
    std::printf(
        "%-28s n=%zu median %.0f us, p90 %.0f us, p99 %.0f us, max %.0f us, over 5 ms: %td\n", what,
        micros.size(), at(0.5), at(0.9), at(0.99), micros.back(), over5ms);
}

ino_t Inode(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

// A tape of `lines` lines, as a kept tape's lines come back.
tallivo::tape::BaseState LongTape(int lines) {
    tallivo::tape::BaseState base;
    for (int line = 0; line < lines; ++line) {
        base.tape.push_back(" +   " + std::to_string(line));
    }
    base.panel.selected = lines - 1;
    return base;
}

// A kept tape of `lines` lines, stored as the base state of the session, or as the lines typed
// with every key since keeping began.
void StoreKeptSession(const QString& home, int lines, bool typed) {
    QDir(home).mkpath(QStringLiteral("Tallivo"));
    QFile conf(home + QStringLiteral("/Tallivo/Tallivo.conf"));
    if (!conf.open(QIODevice::WriteOnly) || conf.write("[Set]\nDP=4\nKeepTape=true\n") < 0) {
        std::exit(1);
    }
    std::string bytes;
    if (typed) {
        tallivo::tape::BaseState start;
        start.registers.intDP = 4;
        tallivo::tape::TapeRecord record(start);
        bytes = tallivo::test::EveryOperationFile(
            record, tallivo::test::FivesAdded(static_cast<std::size_t>(lines)));
    } else {
        tallivo::tape::BaseState base = LongTape(lines);
        base.registers.intDP = 4;
        tallivo::session::AppendBaseFile(bytes, base);
    }
    const QString path = tallivo::ui::StoredSessionPath();
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(bytes.data(), static_cast<qint64>(bytes.size())) < 0) {
        std::exit(1);
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    const bool compact = args.contains(QStringLiteral("--compact"));
    const bool keepTape = compact || args.contains(QStringLiteral("--keep-tape"));
    const QStringList counts = args.filter(QRegularExpression(QStringLiteral("^[0-9]+$")));
    const int presses = counts.isEmpty() ? 1000 : std::max(1, counts.first().toInt());
    const int lines = counts.size() < 2 ? kTapeLines : std::max(1, counts.at(1).toInt());
    // Keeps the user's own decimal setting and stored tape out of the run.
    const QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(settings.path()));
    qputenv("XDG_DATA_HOME", QFile::encodeName(settings.filePath(QStringLiteral("data"))));

    if (keepTape) {
        StoreKeptSession(settings.path(), lines, compact);
    }
    tallivo::ui::MainWindow window([](const tallivo::tapefile::TapeSheet&, QWidget&) {},
                                   [](const tallivo::tapefile::TapeSheet&, QWidget&,
                                      const tallivo::ui::MainWindow::DocumentWriter&) {});
    QElapsedTimer fill;
    fill.start();
    if (!keepTape) {
        tallivo::tape::BaseState base = LongTape(lines);
        base.registers = window.Record().Registers();
        window.StartFrom(base);
    }
    std::printf("tape of %d lines written or brought back in %lld ms\n", lines,
                static_cast<long long>(fill.elapsed()));
    const std::string sessionPath =
        QFile::encodeName(tallivo::ui::StoredSessionPath()).toStdString();
    const ino_t storedInode = Inode(sessionPath);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::fputs("key_press_bench: the window was never shown\n", stderr);
        return 1;
    }
    QWindow& target = *window.windowHandle();
    if (keepTape && !compact) {
        struct stat info {};
        ::stat(sessionPath.c_str(), &info);
        rlimit saved{};
        ::getrlimit(RLIMIT_FSIZE, &saved);
        rlimit full = saved;
        full.rlim_cur = static_cast<rlim_t>(info.st_size);
        std::signal(SIGXFSZ, SIG_IGN);
        ::setrlimit(RLIMIT_FSIZE, &full);
        QTest::keyClick(&target, '5');
        QCoreApplication::processEvents();
        ::setrlimit(RLIMIT_FSIZE, &saved);
    }
    // Every timed press must repaint the display.
    PaintCounter counter(*window.Controls().display);

    Presses digits;
    Presses adds;
    int missedPaints = 0;
    QElapsedTimer run;
    run.start();
    for (int press = 0; press < presses; ++press) {
        const bool add = press % 2 == 1;
        const int paintsBefore = counter.paints;
        const double start = static_cast<double>(run.nsecsElapsed()) / 1e6;
        QElapsedTimer timer;
        timer.start();
        QTest::keyClick(&target, add ? '+' : '5');
        QCoreApplication::processEvents();
        // With a screen reader listening, Qt first offers each key to it over D-Bus and
        // handles the key when the answer comes back.
        while (counter.paints == paintsBefore && timer.elapsed() < kPressTimeoutMs) {
            QCoreApplication::processEvents();
        }
        const double micros = static_cast<double>(timer.nsecsElapsed()) / 1000.0;
        missedPaints += counter.paints == paintsBefore ? 1 : 0;
        (add ? adds : digits).Add(micros, start);
    }
    Report("digit (display grows)", digits);
    Report("+ (tape line appended)", adds);

    // The same keys clicked on the face: no key event, so nothing is offered to a screen
    // reader first, and the time is the window's own, accessibility reports included.
    digits.Clear();
    adds.Clear();
    for (int press = 0; press < presses; ++press) {
        const bool add = press % 2 == 1;
        const double start = static_cast<double>(run.nsecsElapsed()) / 1e6;
        QElapsedTimer timer;
        timer.start();
        window.Controls().keys.at(add ? tallivo::engine::key::kAdd : 5)->click();
        QCoreApplication::processEvents();
        const double micros = static_cast<double>(timer.nsecsElapsed()) / 1000.0;
        (add ? adds : digits).Add(micros, start);
    }
    Report("digit clicked", digits);
    Report("+ clicked", adds);
    std::printf("tape now %d lines; presses without a display repaint: %d\n",
                window.Controls().tape->Count(), missedPaints);
    if (keepTape) {
        std::printf(
            "stored session rewritten meanwhile: %s; now %lld bytes\n",
            Inode(sessionPath) != storedInode ? "yes" : "no",
            static_cast<long long>(
                QFileInfo(QFile::decodeName(QByteArray::fromStdString(sessionPath))).size()));
    }
    return 0;
}
