// Saving, opening and pasting a long tape through the window.  A tape of LINES typed lines
// ("5 +" each) is saved with Save Tape while a 1 ms timer runs, so the longest gap between its
// ticks is the longest a key press could have waited; then the saved document is opened with
// Open Tape's path and a key pressed; then a column of PASTED amounts is pasted with Paste
// Amounts.  The parts of a save and an open are also timed apart, without the window.
// Medians of RUNS.
//
// Usage: document_bench [RUNS [LINES [PASTED]]]   (QT_QPA_PLATFORM=offscreen, or under a display)

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "document/document_file.h"
#include "document/document_format.h"
#include "engine/keys.h"
#include "tape/tape_document.h"
#include "tape/tape_record.h"
#include "ui/app/main_window.h"
#include "ui/commands/window_actions.h"
#include "ui/commands/window_commands.h"
#include "ui/document/open_document.h"
#include "ui/tape/record_controller.h"
#include "ui/tape/tape_view.h"

namespace {

using tallivo::ui::Command;
using tallivo::ui::MainWindow;

// Works on its own copy, so the caller's samples keep their order. An even count gives the upper
// of the two middle values: 4 samples give index 2, the default 5 give the third smallest. The
// list must not be empty.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Read from nanoseconds, since elapsed() would round most short steps down to whole milliseconds.
double Ms(const QElapsedTimer& timer) {
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// The longest the event loop went without running a 1 ms timer while it was watched.
class StallWatch {
  public:
    // The handler captures this and is connected once, for the life of the watch. Start and Stop
    // merely switch the timer on and off.
    StallWatch() {
        timer_.setInterval(1);
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            // The gap is read before the clock restarts. Ticks at 1, 2 and 9 ms leave longest_ at
            // 7.
            longest_ = std::max(longest_, Ms(sinceTick_));
            sinceTick_.start();
        });
    }
    void Start() {
        longest_ = 0;
        sinceTick_.start();
        timer_.start();
    }
    double Stop() {
        timer_.stop();
        // The gap still open at the stop counts too. Otherwise a stall that ended the watched
        // stretch, with no tick after it, would be lost.
        return std::max(longest_, Ms(sinceTick_));
    }

  private:
    QTimer timer_;
    QElapsedTimer sinceTick_;
    double longest_ = 0;
};

// Exits at once, so a run that fails a check never gets to print its medians.
void Fail(const char* what) {
    std::fprintf(stderr, "document_bench: %s\n", what);
    std::exit(1);
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // atoi gives 0 for text that is not a number, and max lifts that to 1. With at least one run,
    // every list of times has a value when the medians are taken.
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const int lines = argc > 2 ? std::max(1, std::atoi(argv[2])) : 1'000'000;
    const int pasted = argc > 3 ? std::max(1, std::atoi(argv[3])) : 100'000;
    const QTemporaryDir home;
    // Set before the window is built, so that a configuration path taken from it lies in the
    // temporary directory.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path()));
    const QString path = home.filePath(QStringLiteral("long.tallivo"));
    const std::string localPath = QFile::encodeName(path).toStdString();

    MainWindow window(
        [](const tallivo::tapefile::TapeSheet&, QWidget&) {},
        [](const tallivo::tapefile::TapeSheet&, QWidget&, const MainWindow::DocumentWriter&) {});
    window.show();
    {
        // The inputs are put together directly and handed over in one Open, without a click for
        // each key. The block frees them, two million by default, before anything is timed.
        tallivo::tape::TapeDocument typed;
        // The number of decimals and the format string describe the same setting and are set
        // together.
        typed.base.registers.intDP = 2;
        typed.base.registers.strFormat = "0.00";
        for (int line = 0; line < lines; ++line) {
            typed.inputs.push_back({tallivo::tape::InputKind::kKey, 5, 0});
            typed.inputs.push_back({tallivo::tape::InputKind::kKey, tallivo::engine::key::kAdd, 0});
        }
        if (window.Controller().Open(typed)) {
            Fail("the typed tape was refused");
        }
    }
    // Puts the tape at the path that the timed reads and OpenFile use later. A true result means
    // failure, here as with Open above.
    if (window.Document().Save(path)) {
        Fail("the first save failed");
    }
    QCoreApplication::processEvents();
    std::printf("%d typed lines, document of %.1f MiB\n", lines,
                static_cast<double>(QFile(path).size()) / (1024.0 * 1024.0));

    // Keyed by label, so the results print in the byte order of the labels, capitals first, and
    // not in the order measured.
    std::map<std::string, std::vector<double>> times;
    StallWatch watch;
    const QAction& save = window.Commands().Actions()[Command::kSaveTape];
    const QAction& pasteAmounts = window.Commands().Actions()[Command::kPasteAmounts];
    std::string column;
    for (int line = 0; line < pasted; ++line) {
        // One amount a line, from 0.25 to 999.25 and then from 0.25 again.
        column += std::to_string(line % 1000) + ".25\n";
    }
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        const tallivo::tape::TapeDocument snapshot = tallivo::tape::DocumentOf(window.Record());
        times["save: the document of the record"].push_back(Ms(timer));
        timer.start();
        // The result is dropped within this statement, so the time covers freeing it as well as
        // making it.
        static_cast<void>(tallivo::tape::CopyOf(window.Record()));
        times["save: the copy of the record"].push_back(Ms(timer));
        timer.start();
        const std::string bytes = tallivo::document::WriteDocument(snapshot);
        times["save: its text"].push_back(Ms(timer));
        timer.start();
        // Written beside the saved tape under another name, which leaves the document that is
        // opened below untouched.
        if (tallivo::document::WriteDocumentFile(localPath + ".copy", bytes)) {
            Fail("the copy was not written");
        }
        times["save: the file written"].push_back(Ms(timer));

        // Save Tape, until the title's marker is gone.
        QTest::keyClick(&window, Qt::Key_1);
        QCoreApplication::processEvents();
        // The wait below ends when Modified() turns false. On an unchanged tape it would end at
        // once and time nothing.
        if (!window.Document().Modified()) {
            Fail("a key did not change the tape");
        }
        // The watch starts before the trigger, because work done inside trigger() keeps the event
        // loop from ticking and has to count as a stall.
        watch.Start();
        timer.start();
        const_cast<QAction&>(save).trigger();
        // The save may go on after trigger() returns, so events are handled here until it is done.
        // That also lets the watch's timer tick.
        while (window.Document().Modified()) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        }
        times["Save Tape, whole"].push_back(Ms(timer));
        times["Save Tape, longest stall of the event loop"].push_back(watch.Stop());

        timer.start();
        auto read = tallivo::document::ReadDocumentFile(localPath);
        times["open: the file read"].push_back(Ms(timer));
        // The text is one alternative of the result. Holding another means that the read failed,
        // and the std::get below would throw.
        if (!std::holds_alternative<std::string>(read)) {
            Fail("the file was not read");
        }
        timer.start();
        auto document = tallivo::document::ReadDocument(std::get<std::string>(read));
        times["open: its text parsed"].push_back(Ms(timer));
        if (!std::holds_alternative<tallivo::tape::TapeDocument>(document)) {
            Fail("the document was not parsed");
        }
        {
            // A record without a window, to set the cost of opening apart from that of showing.
            // The time is taken inside the block, before the record is destroyed.
            tallivo::tape::TapeRecord record;
            timer.start();
            if (record.Open(std::get<tallivo::tape::TapeDocument>(document))) {
                Fail("the document was refused");
            }
            times["open: a bare record opened"].push_back(Ms(timer));
        }

        // Open Tape's path, until a key pressed after it is shown.
        const int before = window.Controls().tape->Count();
        timer.start();
        window.OpenFile(path);
        QTest::keyClick(&window, Qt::Key_2);
        QCoreApplication::processEvents();
        times["Open Tape, to a key shown"].push_back(Ms(timer));
        // The key is a digit, which adds no line, so the count must equal the one taken before the
        // file was opened.
        if (window.Controls().tape->Count() != before || window.Document().Path().isEmpty()) {
            Fail("the opened tape is not the saved one");
        }

        // The clipboard is filled before the timer starts, so converting the column is not part of
        // the paste's time.
        QGuiApplication::clipboard()->setText(QString::fromStdString(column));
        const int shown = window.Controls().tape->Count();
        timer.start();
        const_cast<QAction&>(pasteAmounts).trigger();
        QCoreApplication::processEvents();
        times["Paste Amounts, to the tape shown"].push_back(Ms(timer));
        // Each amount must have become a line of its own.
        if (window.Controls().tape->Count() != shown + pasted) {
            Fail("the pasted amounts are not on the tape");
        }
        // Untimed; it takes the paste back so that the next run does not start from a longer tape.
        window.Controller().Undo();
        QCoreApplication::processEvents();
    }
    for (const auto& [what, values] : times) {
        // Prints the fastest and slowest run beside the median, to show how far the runs spread.
        std::printf("%-45s median %6.1f ms (%.1f to %.1f)\n", what.c_str(), Median(values),
                    *std::min_element(values.begin(), values.end()),
                    *std::max_element(values.begin(), values.end()));
    }
    return 0;
}
