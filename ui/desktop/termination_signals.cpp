/*
 * Carries a signal from its handler into Qt's event loop. The handler writes one byte to a pipe,
 * the notifier on the read end wakes the loop, and TakeSignal closes the window. The destructor
 * takes the steps back in reverse, handlers first, so that none of them writes to a closed pipe.
 */
#include "ui/desktop/termination_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

#include "ui/desktop/outside_close.h"

namespace tallivo::ui {
namespace {

// The pipe's write end, for the handler, which can reach nothing else.
std::atomic<int> wakeFd{-1};
static_assert(std::atomic<int>::is_always_lock_free);

void OnTerminationSignal(int signal) {
    // The handler can interrupt code between a failed call and its look at errno, so the value is
    // put back after the write.
    const int savedErrno = errno;
    const auto number = static_cast<unsigned char>(signal);
    // A full pipe already holds a wake-up, so a failed write loses nothing.
    [[maybe_unused]] const ssize_t written = ::write(wakeFd.load(), &number, 1);
    errno = savedErrno;
}

}  // namespace

TerminationSignals::TerminationSignals(QWidget& window) : window_(window) {
    if (::pipe2(pipe_.data(), O_CLOEXEC | O_NONBLOCK) != 0) {
        return;  // without the pipe the signals keep their default action
    }
    // Stored before the handlers are installed, so they find the pipe in place.
    wakeFd.store(pipe_[1]);
    notifier_ = std::make_unique<QSocketNotifier>(pipe_[0], QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(),
                     [this] { TakeSignal(); });

    struct sigaction action {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (std::size_t index = 0; index < kSignals.size(); ++index) {
        struct sigaction& previous = previous_.at(index);
        if (::sigaction(kSignals.at(index), nullptr, &previous) != 0 ||
            previous.sa_handler == SIG_IGN) {
            continue;
        }
        handled_.at(index) = ::sigaction(kSignals.at(index), &action, nullptr) == 0;
    }
}

TerminationSignals::~TerminationSignals() {
    for (std::size_t index = 0; index < kSignals.size(); ++index) {
        if (handled_.at(index)) {
            ::sigaction(kSignals.at(index), &previous_.at(index), nullptr);
        }
    }
    if (pipe_[0] >= 0) {
        notifier_.reset();
        wakeFd.store(-1);
        ::close(pipe_[0]);
        ::close(pipe_[1]);
    }
}

void TerminationSignals::TakeSignal() {
    std::array<unsigned char, 16> numbers{};
    // The pipe does not block, so the loop ends once it is empty. Bytes left behind would activate
    // the notifier again; several waiting signals make one close.
    while (::read(pipe_[0], numbers.data(), numbers.size()) > 0) {
    }
    CloseFromOutside(window_);
}

}  // namespace tallivo::ui
