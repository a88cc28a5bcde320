// Times of the tape's corrections through the window on a tape of a million lines, each from
// the command to the repainted tape: Undo of the last key press, a correction of an amount
// near the end (through the editor), and a correction of the first line.  Prints median and
// slowest per kind.
//
// The tape is typed first, by clicks on the face's keys ("N+" for each line), so every line
// is the record's own and can be corrected; that takes a while.
//
// Usage: correction_bench [LINES] [REPETITIONS]   (under a display, or QT_QPA_PLATFORM=offscreen)

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/keys.h"
#include "tests/ui/paint_counter.h"
#include "ui/app/main_window.h"
#include "ui/commands/window_actions.h"
#include "ui/face/click_label.h"
#include "ui/tape/tape_view.h"

namespace {

using tallivo::ui::test::PaintCounter;

constexpr qint64 kRepaintTimeoutMs = 10'000;

void Report(const char* what, std::vector<double>& micros) {
    std::sort(micros.begin(), micros.end());
    std::printf("%-44s n=%zu median %.0f us, max %.0f us\n", what, micros.size(),
                micros[micros.size() / 2], micros.back());
}

void Click(tallivo::ui::MainWindow& window, tallivo::engine::KeyNumber key) {
    window.Controls().keys.at(static_cast<std::size_t>(key))->click();
}

// Runs `command` and waits for the tape to repaint; the time in microseconds.
template <typename Command>
double UntilRepainted(PaintCounter& tapePaints, Command command) {
    const int before = tapePaints.paints;
    QElapsedTimer timer;
    timer.start();
    command();
    QCoreApplication::processEvents();
    while (tapePaints.paints == before && timer.elapsed() < kRepaintTimeoutMs) {
        QCoreApplication::processEvents();
    }
    return static_cast<double>(timer.nsecsElapsed()) / 1000.0;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QStringList counts =
        QCoreApplication::arguments().mid(1).filter(QRegularExpression(QStringLiteral("^[0-9]+$")));
    const int lines = counts.isEmpty() ? 1'000'000 : std::max(200, counts.at(0).toInt());
    const int repetitions = counts.size() < 2 ? 20 : std::max(1, counts.at(1).toInt());
    const QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(settings.path()));
    qputenv("XDG_DATA_HOME", QFile::encodeName(settings.filePath(QStringLiteral("data"))));

    tallivo::ui::MainWindow window([](const tallivo::tapefile::TapeSheet&, QWidget&) {},
                                   [](const tallivo::tapefile::TapeSheet&, QWidget&,
                                      const tallivo::ui::MainWindow::DocumentWriter&) {});
    QElapsedTimer fill;
    fill.start();
    for (int line = 0; line < lines; ++line) {
        for (const char digit : std::to_string(100 + line % 900)) {
            Click(window, static_cast<tallivo::engine::KeyNumber>(digit - '0'));
        }
        Click(window, tallivo::engine::key::kAdd);
    }
    std::printf("tape of %d lines (%zu inputs) typed in %lld ms\n", window.Controls().tape->Count(),
                window.Record().Inputs().Size(), static_cast<long long>(fill.elapsed()));
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::fputs("correction_bench: the window was never shown\n", stderr);
        return 1;
    }
    tallivo::ui::TapeView& tape = *window.Controls().tape;
    PaintCounter tapePaints(*tape.viewport());
    const tallivo::ui::WindowActions& actions = window.Commands().Actions();
    QAction& undo = actions[tallivo::ui::Command::kUndo];
    QAction& editAmount = actions[tallivo::ui::Command::kEditAmount];
    auto* editor = window.findChild<QLineEdit*>(QStringLiteral("txtEditAmount"));

    std::vector<double> undos;
    for (int run = 0; run < repetitions; ++run) {
        Click(window, 5);
        Click(window, tallivo::engine::key::kAdd);
        undos.push_back(UntilRepainted(tapePaints, [&] { undo.trigger(); }));
    }
    Report("undo of the last +", undos);

    // Through the editor: F2's action opens it, Enter applies; an untimed undo puts it back.
    const auto correct = [&](int row, int runs, const char* what) {
        std::vector<double> times;
        for (int run = 0; run < runs; ++run) {
            tape.Select(row);
            editAmount.trigger();
            editor->setText(QString::number(200 + run));
            times.push_back(
                UntilRepainted(tapePaints, [&] { QTest::keyClick(editor, Qt::Key_Return); }));
            undo.trigger();
            QCoreApplication::processEvents();
        }
        Report(what, times);
    };
    correct(tape.Count() - 20, repetitions, "correction 20 lines from the end");
    correct(0, std::max(1, repetitions / 5), "correction of the first line");
    return 0;
}
