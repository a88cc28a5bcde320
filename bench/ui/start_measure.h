#pragma once

// Timing a start of the window, each in a process of its own, started for it, as Tallivo's
// start is: in one process the later windows would reuse the memory that the earlier ones
// freed, and never pay for the fresh pages that a start pays for.  The benchmark runs itself
// again as `PROGRAM --one TASK`; the measuring process prints what it took, which the first
// reads back.  Elapsed time and the processor time of the thread (which other work on a busy
// machine does not stretch) are both kept.

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

class QTemporaryDir;

namespace tallivo::ui {
class MainWindow;
}

namespace tallivo::bench {

// The settings of a start with keeping off and with it on.
inline constexpr char kKeepingOff[] = "[Set]\nDP=2\n";
inline constexpr char kKeepingOn[] = "[Set]\nDP=2\nKeepTape=true\n";

// The task this process was started for; none in the process that starts the others.
[[nodiscard]] std::optional<std::string_view> ChildTask(int argc, char* argv[]);

struct Times {
    std::vector<double> elapsed;
    std::vector<double> cpu;
    // The measuring process's peak memory (its peak resident size), in KiB.
    std::vector<double> peakKiB;
};

[[nodiscard]] double Median(std::vector<double> values);

// The elapsed and processor milliseconds since it was made.
class Stopwatch {
  public:
    Stopwatch();
    [[nodiscard]] double ElapsedMs() const;
    [[nodiscard]] double CpuMs() const;

  private:
    QElapsedTimer timer_;
    double cpuAtStart_;
};

// In a measuring process: prints what Measure reads back, the process's peak memory with it.
void PrintMeasured(double elapsedMs, double cpuMs, int lines);

// The whole window, as a start builds it (printing and saving do nothing).
[[nodiscard]] std::unique_ptr<ui::MainWindow> NewWindow();

// In a measuring process: builds the window and does `then` with it (a file opened, say),
// then prints what it took and the lines it shows.
int MeasureWindow(const std::function<void(ui::MainWindow&)>& then = {});

// Runs `task` in a process of its own: what it printed, none when it failed.
[[nodiscard]] std::optional<QByteArray> RunTask(const char* task);

// Runs `task`, a measurement, in a process of its own and adds its times to `times`: the lines
// it shows, none when it failed.
[[nodiscard]] std::optional<int> Measure(const char* task, Times& times);

void Report(const char* what, const Times& times);

// Points the user's settings and data at `home`, for the measuring processes, which inherit
// it; the settings file's path.
[[nodiscard]] QString UseHome(const QTemporaryDir& home);

// Writes `bytes` to `path`, making its folder; ends the program when it cannot.
void WriteFile(const QString& path, std::string_view bytes);

}  // namespace tallivo::bench
