// The guard that cancels a modal dialog the window manager never put on the screen.  On the
// offscreen platform a shown window is on the screen at once; Qt::WA_DontShowOnScreen keeps
// one off it, as a window manager that never maps it would.
#include <chrono>
#include <ostream>

#include <gtest/gtest.h>

#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>

#include "print/unshown_dialog_guard.h"

namespace tallivo::print::test {
namespace {

using std::chrono::milliseconds;

// Long enough that a dialog on the offscreen platform is exposed well before it, however
// busy the machine.
constexpr milliseconds kLimit{1000};
// After the limit, counted from the same show: the guard's timer always runs out first.
constexpr milliseconds kUserAnswers{kLimit * 2};
// The result of a dialog that was never run.
constexpr int kNone = -1;

struct GuardCase {
    const char* name;
    bool outerOnScreen;
    bool innerShown;  // a second modal dialog opened from the first one
    bool innerOnScreen;
    int outerResult;
    int innerResult;
};

void PrintTo(const GuardCase& guardCase, std::ostream* out) {
    *out << guardCase.name;
}

class UnshownDialogGuardTest : public ::testing::TestWithParam<GuardCase> {};

// Runs `dialog` modally, on the screen or off it; the user accepts it kUserAnswers after it
// was shown, unless it was closed before.  The user's timer starts once the modal loop runs,
// after the show that started the guard's: Qt runs timers that are both due in the order of
// their ends, so a load that holds up the loop cannot let the user answer first.
int RunModal(QDialog& dialog, bool onScreen) {
    dialog.setAttribute(Qt::WA_DontShowOnScreen, !onScreen);
    QTimer user;
    user.setSingleShot(true);
    QObject::connect(&user, &QTimer::timeout, &dialog, [&dialog] {
        if (dialog.isVisible()) {
            dialog.accept();
        }
    });
    QTimer loopRuns;
    loopRuns.setSingleShot(true);
    QObject::connect(&loopRuns, &QTimer::timeout, &user, [&user] { user.start(kUserAnswers); });
    loopRuns.start(0);
    return dialog.exec();
}

TEST_P(UnshownDialogGuardTest, CancelsOnlyADialogThatNeverReachedTheScreen) {
    const GuardCase& param = GetParam();
    const UnshownDialogGuard guard(kLimit);
    QDialog outer;
    QDialog inner(&outer);
    int innerResult = kNone;
    QTimer openInner;
    openInner.setSingleShot(true);
    QObject::connect(&openInner, &QTimer::timeout, &outer,
                     [&] { innerResult = RunModal(inner, param.innerOnScreen); });
    if (param.innerShown) {
        openInner.start(kLimit / 2);
    }
    QElapsedTimer clock;
    clock.start();

    const int outerResult = RunModal(outer, param.outerOnScreen);

    EXPECT_EQ(outerResult, param.outerResult);
    EXPECT_EQ(innerResult, param.innerResult);
    if (!param.outerOnScreen) {
        // Not before the limit; a coarse timer may fire up to 5% early.  That it came before
        // the user's answer, the result says.
        EXPECT_GE(clock.elapsed(), kLimit.count() * 95 / 100);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, UnshownDialogGuardTest,
    ::testing::Values(
        GuardCase{"OnScreenIsLeftToTheUser", true, false, false, QDialog::Accepted, kNone},
        GuardCase{"NeverOnScreenIsCancelled", false, false, false, QDialog::Rejected, kNone},
        GuardCase{"InnerNeverOnScreenIsCancelledOuterStays", true, true, false, QDialog::Accepted,
                  QDialog::Rejected},
        GuardCase{"BothOnScreenAreLeftToTheUser", true, true, true, QDialog::Accepted,
                  QDialog::Accepted}),
    [](const ::testing::TestParamInfo<GuardCase>& tested) { return tested.param.name; });

TEST(UnshownDialogGuardTest, LeavesDialogsAloneOnceGone) {
    QDialog dialog;
    { const UnshownDialogGuard guard(kLimit); }
    EXPECT_EQ(RunModal(dialog, false), QDialog::Accepted);
}

}  // namespace
}  // namespace tallivo::print::test
