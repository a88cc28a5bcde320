// Time of one key press through the window, from the key event to the repainted display,
// with a tape of a million lines, then the same keys clicked on the face.  Prints median,
// 90th and 99th percentile per kind of key.
//
// With --keep-tape, "Keep Tape Between Runs" is turned on once the tape is written, so each
// key press also appends its record to the stored session.
//
// Usage: key_press_bench [PRESSES] [--keep-tape]   (under a display, or QT_QPA_PLATFORM=offscreen)
//        bench/ui/with_screen_reader.sh build/bench/ui/key_press_bench [PRESSES]

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/keys.h"
#include "ui/app/main_window.h"
#include "ui/face/click_label.h"
#include "ui/face/panel_label.h"
#include "ui/tape/tape_view.h"

namespace {

constexpr int kTapeLines = 1'000'000;
constexpr qint64 kPressTimeoutMs = 1000;

// Counts the paints of the display, to check that every timed press repainted it.
class PaintCounter final : public QObject {
  public:
    explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
    int paints = 0;

  protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

void Report(const char* what, std::vector<double>& micros) {
    std::sort(micros.begin(), micros.end());
    const auto at = [&micros](double share) {
        return micros[static_cast<std::size_t>(share * static_cast<double>(micros.size() - 1))];
    };
    std::printf("%-28s n=%zu median %.0f us, p90 %.0f us, p99 %.0f us\n", what, micros.size(),
                at(0.5), at(0.9), at(0.99));
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    const bool keepTape = args.contains(QStringLiteral("--keep-tape"));
    const QStringList counts = args.filter(QRegularExpression(QStringLiteral("^[0-9]+$")));
    const int presses = counts.isEmpty() ? 1000 : std::max(1, counts.first().toInt());
    // Keeps the user's own decimal setting and stored tape out of the run.
    const QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(settings.path()));
    qputenv("XDG_DATA_HOME", QFile::encodeName(settings.filePath(QStringLiteral("data"))));

    tallivo::ui::MainWindow window([](tallivo::Panel&, QWidget&) {},
                                   [](const QStringList&, QWidget&) {});
    QElapsedTimer fill;
    fill.start();
    for (int line = 0; line < kTapeLines; ++line) {
        window.controls().tape->Append(QStringLiteral(" +   %1").arg(line));
    }
    std::printf("tape of %d lines written in %lld ms\n", kTapeLines,
                static_cast<long long>(fill.elapsed()));
    if (keepTape) {
        QElapsedTimer store;
        store.start();
        window.keepTapeAction()->trigger();
        std::printf("kept: the tape stored afresh in %lld ms\n",
                    static_cast<long long>(store.elapsed()));
    }
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::fputs("key_press_bench: the window was never shown\n", stderr);
        return 1;
    }
    QWindow& target = *window.windowHandle();
    PaintCounter counter(*window.controls().display);

    std::vector<double> digitMicros;
    std::vector<double> addMicros;
    int missedPaints = 0;
    for (int press = 0; press < presses; ++press) {
        const bool add = press % 2 == 1;
        const int paintsBefore = counter.paints;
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
        (add ? addMicros : digitMicros).push_back(micros);
    }
    Report("digit (display grows)", digitMicros);
    Report("+ (tape line appended)", addMicros);

    // The same keys clicked on the face: no key event, so nothing is offered to a screen
    // reader first, and the time is the window's own, accessibility reports included.
    digitMicros.clear();
    addMicros.clear();
    for (int press = 0; press < presses; ++press) {
        const bool add = press % 2 == 1;
        QElapsedTimer timer;
        timer.start();
        window.controls().keys.at(add ? tallivo::key::kAdd : 5)->click();
        QCoreApplication::processEvents();
        const double micros = static_cast<double>(timer.nsecsElapsed()) / 1000.0;
        (add ? addMicros : digitMicros).push_back(micros);
    }
    Report("digit clicked", digitMicros);
    Report("+ clicked", addMicros);
    std::printf("tape now %d lines; presses without a display repaint: %d\n",
                window.controls().tape->Count(), missedPaints);
    return 0;
}
