/*
 * Runs each test's window against a temporary settings directory and a chosen locale, and records
 * what the window prints or saves in lists that the tests compare. init() prepares this before
 * each test and cleanup() undoes it. Dialogs take one of two paths: an event filter answers those
 * a test awaits, and a timer closes any that stay open. Both a stray dialog and an awaited one
 * that never came fail the test in cleanup().
 */
#include "tests/ui/window_fixture.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QSettings>
#include <QTest>

#include "ui/face/click_label.h"
#include "ui/tape/tape_view.h"

#include "ui/settings/decimal_setting.h"

namespace tallivo::ui::test {
namespace {

// The sheet's lines; the window has no notes or marks to give.
QStringList LinesOf(const tapefile::TapeSheet& sheet) {
    QStringList lines;
    for (const tapefile::SheetLine& line : sheet) {
        lines.append(QString::fromStdString(line.text));
    }
    return lines;
}

}  // namespace

DialogAnswer::DialogAnswer(QString name, std::function<void(QWidget&)> answer)
    : name_(std::move(name)), answer_(std::move(answer)) {
    // Installed on the application because the dialog need not exist yet when the answer is
    // registered.
    qApp->installEventFilter(this);
}

// Answers the first dialog shown under the name and ignores later ones. The queued call holds its
// own copy of the answer, and Qt drops the call if the dialog is destroyed first.
bool DialogAnswer::eventFilter(QObject* watched, QEvent* event) {
    auto* dialog = qobject_cast<QDialog*>(watched);
    if (shown_ || event->type() != QEvent::Show || dialog == nullptr ||
        dialog->objectName() != name_) {
        return false;
    }
    shown_ = true;
    // Not from within show(): exec() would start its loop after the answer had closed it.
    QMetaObject::invokeMethod(
        dialog, [dialog, answer = answer_] { answer(*dialog); }, Qt::QueuedConnection);
    return false;
}

void WindowFixture::init() {
    settingsDir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(settingsDir_->isValid());
    SetEnvironment("XDG_CONFIG_HOME", QFile::encodeName(settingsDir_->path()));
    SetEnvironment("XDG_DATA_HOME",
                   QFile::encodeName(settingsDir_->filePath(QStringLiteral("data"))));
    // The keyboard map follows the locale's decimal mark; tests choose a locale with
    // UseLocale, and the others run in C whatever the machine's locale is.
    UseLocale("C");
    // Qt Test runs all slots on one object, so the records of the previous test are still here.
    printed_ = 0;
    printedLines_.clear();
    selectedWhenPrinted_.clear();
    savedLines_.clear();
    strayDialogs_.clear();
    modalAtLastTick_ = nullptr;
    watchdog_.setInterval(500);
    // This runs before each test, and a second connection would call the slot twice per tick,
    // closing a dialog at the first tick that sees it.
    connect(&watchdog_, &QTimer::timeout, this, &WindowFixture::CloseStrayDialog,
            Qt::UniqueConnection);
    watchdog_.start();
}

// The checks come last because a failing QVERIFY2 returns at once, which would leave the
// environment changed for the next test.
void WindowFixture::cleanup() {
    watchdog_.stop();
    QStringList neverShown;
    for (const auto& answer : answers_) {
        if (!answer->Shown()) {
            neverShown << answer->Name();
        }
    }
    answers_.clear();
    for (const auto& [name, value] : savedEnvironment_) {
        if (value) {
            qputenv(name.constData(), *value);
        } else {
            // A variable that was not set before is removed, since an empty one is not the same.
            qunsetenv(name.constData());
        }
    }
    savedEnvironment_.clear();
    settingsDir_.reset();
    QVERIFY2(strayDialogs_.isEmpty(), qPrintable(QStringLiteral("modal dialog left open: ") +
                                                 strayDialogs_.join(QStringLiteral(", "))));
    QVERIFY2(neverShown.isEmpty(), qPrintable(QStringLiteral("awaited dialog never shown: ") +
                                              neverShown.join(QStringLiteral(", "))));
}

void WindowFixture::SetEnvironment(const QByteArray& name, const QByteArray& value) {
    // Only the first value is kept. init() sets LC_ALL to C and a test may set it again; saving
    // then would bring back C and not the machine's value.
    if (savedEnvironment_.find(name) == savedEnvironment_.end()) {
        savedEnvironment_.emplace(name, qEnvironmentVariableIsSet(name.constData())
                                            ? std::optional<QByteArray>(qgetenv(name.constData()))
                                            : std::nullopt);
    }
    qputenv(name.constData(), value);
}

void WindowFixture::UseLocale(const QByteArray& name) {
    SetEnvironment("LC_ALL", name);
}

// Closes a modal dialog that two ticks in a row find open, so after 500 to 1000 ms, which leaves
// time for a queued answer. The stored pointer is only compared, as its dialog may be gone.
void WindowFixture::CloseStrayDialog() {
    QWidget* dialog = QApplication::activeModalWidget();
    if (dialog == nullptr || dialog != modalAtLastTick_) {
        modalAtLastTick_ = dialog;
        return;
    }
    modalAtLastTick_ = nullptr;
    strayDialogs_ << QString::fromLatin1(dialog->metaObject()->className());
    dialog->close();
}

// Call this before the step that opens the dialog: code after a blocking exec() would run too late
// to answer it.
void WindowFixture::AnswerDialog(const QString& name, std::function<void(QWidget&)> answer) {
    answers_.push_back(std::make_unique<DialogAnswer>(name, std::move(answer)));
}

// The callbacks capture the fixture, so the window must not outlive it.
std::unique_ptr<MainWindow> WindowFixture::OpenWindow() {
    return std::make_unique<MainWindow>(
        [this](const tapefile::TapeSheet& sheet, QWidget& window) {
            ++printed_;
            printedLines_.append(LinesOf(sheet));
            selectedWhenPrinted_.append(
                dynamic_cast<const MainWindow&>(window).Controls().tape->Selected());
        },
        [this](const tapefile::TapeSheet& sheet, QWidget& /*window*/,
               const MainWindow::DocumentWriter& writeDocument) {
            savedLines_.append(LinesOf(sheet));
            if (saveAsDocument_.isEmpty()) {
                return;
            }
            // An empty result means that the document was written.
            if (const std::optional<QString> failure = writeDocument(saveAsDocument_)) {
                saveFailures_.append(*failure);
            }
        });
}

bool WindowFixture::Activate(MainWindow& window) {
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

void WindowFixture::Type(MainWindow& window, std::string_view keys) {
    for (const char key : keys) {
        // Uses the top-level widget's handle, since the window may sit inside a drawn frame.
        QTest::keyClick(window.window()->windowHandle(), key);
    }
}

void WindowFixture::ClickKey(MainWindow& window, int key) {
    const QWidget* target = window.Controls().keys.at(static_cast<std::size_t>(key));
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      target->geometry().center());
}

// Starts the window from its present lines followed by `lines`, with the last one selected: 2 and
// 3 lines give 5, with index 4 selected. The registers are carried over unchanged.
void WindowFixture::AddRestoredLines(MainWindow& window, const QStringList& lines) {
    const tape::TapeModel& tape = window.Record().Tape();
    tape::BaseState base;
    base.tape.reserve(static_cast<std::size_t>(tape.Size() + lines.size()));
    for (engine::TapeIndex row = 0; row < tape.Size(); ++row) {
        base.tape.push_back(tape.Text(row));
    }
    for (const QString& line : lines) {
        base.tape.push_back(line.toStdString());
    }
    base.panel.selected = static_cast<engine::TapeIndex>(base.tape.size()) - 1;
    base.registers = window.Record().Registers();
    window.StartFrom(base);
}

// The tape after "12+3+g" with two decimals; its fifth line is empty.
const QStringList& WindowFixture::TypicalRoadTape() {
    static const QStringList tape{QStringLiteral(" +   12.00"), QStringLiteral(" +   3.00"),
                                  QStringLiteral(" ---------------"), QStringLiteral(" GT   15.00"),
                                  QString()};
    return tape;
}

QString WindowFixture::SettingsFilePath() const {
    return settingsDir_->filePath(
        QStringLiteral("%1/%1.conf").arg(QString::fromLatin1(kSettingsOwner)));
}

void WindowFixture::WriteSettingsFile(const QByteArray& contents) const {
    // The subdirectory is missing in a new temporary directory, and QFile::open() does not create
    // it.
    QDir().mkpath(QFileInfo(SettingsFilePath()).path());
    QFile file(SettingsFilePath());
    // On failure this returns from the helper only; the calling test runs on, already marked as
    // failed.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(contents);
}

// Gives an empty string when the key is not stored.
QString WindowFixture::StoredDecimalText() const {
    return QSettings(SettingsFilePath(), QSettings::IniFormat).value(kDecimalSettingKey).toString();
}

}  // namespace tallivo::ui::test
