#pragma once

#include <QSocketNotifier>
#include <array>
#include <csignal>
#include <memory>

class QWidget;

namespace tallivo::ui {

// Turns SIGTERM, SIGINT and SIGHUP (logging out, `kill`, Ctrl+C or a closed terminal) into a
// close of the window from outside, so the decimal setting is stored as on any close.
//
// The handler does no more than write the signal's number to a pipe; the pipe's notifier
// closes the window later, on the GUI thread, between events.  A handler runs once: a second
// signal of the same kind takes its default action, so it still ends a program whose close
// is slow.  A signal that was ignored when the program started (nohup) stays ignored.
// One instance at a time; it puts the previous handlers back when destroyed.
class TerminationSignals final {
  public:
    explicit TerminationSignals(QWidget& window);
    ~TerminationSignals();
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;
    TerminationSignals(TerminationSignals&&) = delete;
    TerminationSignals& operator=(TerminationSignals&&) = delete;

  private:
    static constexpr std::array kSignals{SIGTERM, SIGINT, SIGHUP};

    void TakeSignal();

    QWidget& window_;
    std::array<int, 2> pipe_{-1, -1};
    std::unique_ptr<QSocketNotifier> notifier_;
    std::array<struct sigaction, kSignals.size()> previous_{};
    std::array<bool, kSignals.size()> handled_{};
};

}  // namespace tallivo::ui
