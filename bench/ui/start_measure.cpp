/*
 * Runs a benchmark measurement in a child copy of the same program and collects its figures as
 * medians. Measure has RunTask start the child, whose main finds its task through ChildTask; the
 * child times the work with a Stopwatch and prints one line through PrintMeasured, which Measure
 * parses. That line on standard output is the only way back, so its four fields must match on both
 * sides. UseHome and WriteFile set the environment and files before a child starts.
 */
#include "start_measure.h"

#include <sys/resource.h>
#include <time.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "tapefile/tape_sheet.h"
#include "ui/app/main_window.h"
#include "ui/tape/tape_view.h"

namespace tallivo::bench {

namespace {

constexpr char kOne[] = "--one";

// Counts the calling thread only, so a Stopwatch must be read on the thread that made it.
double ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

}  // namespace

// Matches the two arguments RunTask passes, so argc is exactly 3; the view points into argv.
std::optional<std::string_view> ChildTask(int argc, char* argv[]) {
    if (argc == 3 && std::string_view(argv[1]) == kOne) {
        return argv[2];
    }
    return std::nullopt;
}

// Needs at least one value. An even count gives the upper middle one: 1, 2, 3, 4 gives index 2, so
// 3.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

Stopwatch::Stopwatch() : cpuAtStart_(ThreadCpuMs()) {
    timer_.start();
}

double Stopwatch::ElapsedMs() const {
    return static_cast<double>(timer_.nsecsElapsed()) / 1e6;
}

double Stopwatch::CpuMs() const {
    return ThreadCpuMs() - cpuAtStart_;
}

void PrintMeasured(double elapsedMs, double cpuMs, int lines) {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    // Linux gives the peak resident size in KiB.
    std::printf("%f %f %d %ld\n", elapsedMs, cpuMs, lines, usage.ru_maxrss);
}

std::unique_ptr<ui::MainWindow> NewWindow() {
    return std::make_unique<ui::MainWindow>(
        [](const tapefile::TapeSheet&, QWidget&) {},
        [](const tapefile::TapeSheet&, QWidget&, const ui::MainWindow::DocumentWriter&) {});
}

int MeasureWindow(const std::function<void(ui::MainWindow&)>& then) {
    const Stopwatch stopwatch;
    double elapsed = 0;
    double cpu = 0;
    int lines = 0;
    {
        const auto window = NewWindow();
        if (then) {
            then(*window);
        }
        // Both clocks are read before the lines are counted and the window is destroyed, so
        // neither is timed.
        cpu = stopwatch.CpuMs();
        elapsed = stopwatch.ElapsedMs();
        lines = window->Controls().tape->Count();
    }
    PrintMeasured(elapsed, cpu, lines);
    return 0;
}

std::optional<QByteArray> RunTask(const char* task) {
    QProcess child;
    // The child's errors go straight to this process's stderr, leaving only the figures to read
    // back.
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {QString::fromLatin1(kOne), QString::fromLatin1(task)});
    // -1 waits without a time limit, however long the measurement takes.
    if (!child.waitForFinished(-1) || child.exitCode() != 0) {
        return std::nullopt;
    }
    return child.readAllStandardOutput();
}

std::optional<int> Measure(const char* task, Times& times) {
    const auto printed = RunTask(task);
    if (!printed) {
        return std::nullopt;
    }
    double elapsed = 0;
    double cpu = 0;
    int lines = 0;
    long peak = 0;
    // Nothing is added unless all four fields parse, so the three lists stay equally long.
    if (std::sscanf(printed->constData(), "%lf %lf %d %ld", &elapsed, &cpu, &lines, &peak) != 4) {
        return std::nullopt;
    }
    times.elapsed.push_back(elapsed);
    times.cpu.push_back(cpu);
    times.peakKiB.push_back(static_cast<double>(peak));
    return lines;
}

void Report(const char* what, const Times& times) {
    std::printf("%-28s median %4.0f ms elapsed, %4.0f ms processor, %5.1f MiB peak memory\n", what,
                Median(times.elapsed), Median(times.cpu), Median(times.peakKiB) / 1024.0);
}

// Call it before starting children, and keep `home` alive until they finish, as its destructor
// removes the folder.
QString UseHome(const QTemporaryDir& home) {
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path()));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath(QStringLiteral("data"))));
    return home.filePath(QStringLiteral("Tallivo/Tallivo.conf"));
}

void WriteFile(const QString& path, std::string_view bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    const auto size = static_cast<qint64>(bytes.size());
    // A short write counts as failure too.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes.data(), size) != size) {
        std::fprintf(stderr, "%s: cannot write %s\n",
                     qPrintable(QCoreApplication::applicationName()), qPrintable(path));
        std::exit(1);
    }
}

}  // namespace tallivo::bench
