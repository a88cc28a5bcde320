#include "ui/app/session_keeper.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QStandardPaths>
#include <cerrno>
#include <cstring>

#include "session/session_format.h"
#include "session/tape_change_notes.h"
#include "tape/tape_record.h"
#include "ui/face/click_label.h"
#include "ui/face/decimal_selector.h"
#include "ui/face/display_note.h"
#include "ui/face/face_controls.h"
#include "ui/face/panel_label.h"
#include "ui/look/qt_text.h"
#include "ui/settings/decimal_setting.h"
#include "ui/settings/settings_file.h"
#include "ui/tape/tape_view.h"

namespace tallivo::ui {
namespace {

// A fresh file is written once the records exceed twice what it would hold, plus this much,
// so a short tape is not written again every few keys.
constexpr std::size_t kJournalSlack = 256 * 1024;
// What a fresh file holds besides the tape's lines, rounded up.
constexpr std::size_t kPanelBytes = 1024;

std::size_t StoredLineBytes(std::size_t textBytes) {
    return 4 + textBytes;
}

QString FaultText(session::SessionFault fault) {
    switch (fault) {
        case session::SessionFault::kNotASession:
            return QCoreApplication::translate("SessionKeeper", "it is not a stored tape");
        case session::SessionFault::kUnknownVersion:
            return QCoreApplication::translate("SessionKeeper",
                                               "it was stored by another version of Tallivo");
        case session::SessionFault::kCorrupt:
        case session::SessionFault::kUnreadable:
        case session::SessionFault::kNone:
            break;
    }
    return QCoreApplication::translate("SessionKeeper", "it is damaged");
}

// Why the tape is not being kept, from the error that stops it.
QString KeepFailure(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT:
            return QCoreApplication::translate("SessionKeeper", "the disk is full");
        case EROFS:
        case EACCES:
        case EPERM:
            return QCoreApplication::translate("SessionKeeper", "its folder is read-only");
        case EFBIG:
            return QCoreApplication::translate("SessionKeeper", "the file may grow no larger");
        default:
            return QCoreApplication::translate("SessionKeeper", "it could not be written (%1)")
                .arg(QString::fromLocal8Bit(std::strerror(error)));
    }
}

// The stored tape's lines, with the bytes they take.
class LinesSink final : public session::TapeSink {
  public:
    void ClearTape() override {
        lines.clear();
        bytes = 0;
    }
    void AppendLine(std::string_view line) override {
        lines.emplace_back(line);
        bytes += StoredLineBytes(line.size());
    }
    [[nodiscard]] std::size_t LineCount() const override { return lines.size(); }

    std::vector<std::string> lines;
    std::size_t bytes = 0;
};

}  // namespace

QString StoredSessionPath() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/session");
}

SessionKeeper::SessionKeeper(tape::TapeRecord& record, session::TapeChangeNotes& notes,
                             const FaceControls& controls, DecimalSelector& selector,
                             QAction& keepAction, DisplayNote& note, QWidget& window)
    : QObject(&window),
      record_(record),
      notes_(notes),
      controls_(controls),
      selector_(selector),
      window_(window),
      keepAction_(keepAction),
      displayNote_(note) {
    connect(&keepAction_, &QAction::triggered, this, &SessionKeeper::SetKeeping);
    for (ClickLabel* key : controls_.keys) {
        connect(key, &QAbstractButton::clicked, this, &SessionKeeper::Store);
    }
    connect(&selector_, &DecimalSelector::chosen, this, &SessionKeeper::Store);
    // The user moves the tape's selection with the mouse and the arrow keys; stored once the
    // tape has handled the event.
    controls_.tape->installEventFilter(this);
    syncTimer_.setSingleShot(true);
    syncTimer_.setInterval(kSyncDelayMs);
    connect(&syncTimer_, &QTimer::timeout, this, &SessionKeeper::SyncOrCompact);
    storeSoon_.setSingleShot(true);
    storeSoon_.setInterval(0);
    connect(&storeSoon_, &QTimer::timeout, this, &SessionKeeper::Store);
    noteSoon_.setSingleShot(true);
    noteSoon_.setInterval(0);
    connect(&noteSoon_, &QTimer::timeout, this, &SessionKeeper::ShowNote);
    sayNoteSoon_.setSingleShot(true);
    sayNoteSoon_.setInterval(0);
    connect(&sayNoteSoon_, &QTimer::timeout, this, [this] { displayNote_.Show(displayNoteText_); });
    rewriteWatch_.setInterval(kRewriteWatchMs);
    connect(&rewriteWatch_, &QTimer::timeout, this, &SessionKeeper::RewriteEnded);
    lockWatch_.setInterval(kSyncDelayMs);
    connect(&lockWatch_, &QTimer::timeout, this, &SessionKeeper::WatchLock);
}

void SessionKeeper::SayInNote(const QString& text) {
    displayNoteText_ = text;
    sayNoteSoon_.start();
}

bool SessionKeeper::TakeLock() {
    QDir().mkpath(QFileInfo(QFile::decodeName(path_.c_str())).absolutePath());
    if (lock_.Take(path_) != session::SessionLock::State::kHeldElsewhere) {
        // A lock file that cannot be made at all means a folder nobody can keep a tape in
        // now; the lock is taken again before each retry of the writing (RetakeLock).
        return true;
    }
    YieldToOtherWindow();
    return false;
}

bool SessionKeeper::RetakeLock() {
    if (lock_.taken() || lock_.Take(path_) != session::SessionLock::State::kHeldElsewhere) {
        return true;
    }
    // Another window started while this one could not lock, and keeps the tape now.
    keeping_ = false;
    notes_.SetNoting(false);
    syncTimer_.stop();
    rewriteWatch_.stop();
    journal_.Close();
    saidError_ = 0;
    YieldToOtherWindow();
    return false;
}

void SessionKeeper::YieldToOtherWindow() {
    keepAction_.setChecked(false);
    keepAction_.setEnabled(false);
    keepAction_.setToolTip(
        QCoreApplication::translate("SessionKeeper", "Another Tallivo window keeps the tape"));
    SayInNote(QCoreApplication::translate(
        "SessionKeeper", "The tape is not being kept: another Tallivo window keeps it"));
    lockWatch_.start();
}

// The choice comes back once the keeping window has let go; this window then keeps only when
// the user turns the choice on again.
void SessionKeeper::WatchLock() {
    if (session::SessionLock::HeldElsewhere(path_)) {
        return;
    }
    lockWatch_.stop();
    keepAction_.setEnabled(true);
    keepAction_.setToolTip(QString());
}

bool SessionKeeper::eventFilter(QObject* /*watched*/, QEvent* event) {
    if (keeping_ &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress)) {
        storeSoon_.start();
    }
    return false;
}

bool SessionKeeper::FindPath() {
    if (path_.empty()) {
        path_ = QFile::encodeName(StoredSessionPath()).toStdString();
    }
    return !path_.empty();
}

void SessionKeeper::Restore() {
    const bool keep =
        ReadSetting(DecimalSettingPath(), QString::fromLatin1(kKeepTapeKey), false).toBool();
    keepAction_.setChecked(keep);
    if (!keep) {
        return;
    }
    if (!FindPath() || !TakeLock()) {
        return;
    }
    LinesSink tape;
    session::StoredSession stored = session::LoadSessionFile(path_, tape);
    if (stored.kind == session::StoredSession::Kind::kUnreadable) {
        SetAside(QCoreApplication::translate("SessionKeeper", "it could not be read: %1")
                     .arg(QCoreApplication::translate("SessionKeeper", stored.reason.c_str())));
        return;
    }
    if (stored.kind == session::StoredSession::Kind::kMissing) {
        StartKeeping();
        return;
    }
    session::LoadedSession& loaded = stored.loaded;
    if (loaded.fault != session::SessionFault::kNone) {
        SetAside(FaultText(loaded.fault));
        return;
    }
    ShowPanel(std::move(tape.lines), loaded.session.panel);
    if (loaded.validLength < session::kSessionHeaderSize) {
        StartKeeping();
        return;
    }
    // A file that cannot be appended to is written afresh from its records on the next flush.
    if (!journal_.Resume(path_, loaded.validLength)) {
        NoteHealth();
        syncTimer_.start();
    }
    tapeBytes_ = tape.bytes;
    stored_ = loaded.session.panel;
    keeping_ = true;
    notes_.SetNoting(true);
}

void SessionKeeper::ShowPanel(std::vector<std::string> lines, const session::PanelState& shown) {
    tape::BaseState base;
    base.tape = std::move(lines);
    base.panel = tape::PanelTexts{shown.entry, shown.operatorText, shown.memoryText,
                                  shown.memoryTooltip, shown.selected};
    base.registers = shown.registers;
    record_.Reset(base);
    selector_.Select(shown.registers.intDP);
}

void SessionKeeper::SetAside(const QString& why) {
    const std::optional<std::string> aside = session::MoveAside(path_);
    QString note = QCoreApplication::translate("SessionKeeper",
                                               "The stored tape could not be brought back: %1.")
                       .arg(why);
    if (aside) {
        note +=
            QCoreApplication::translate(
                "SessionKeeper", "\n\nTallivo starts with an empty tape. The file was moved to %1.")
                .arg(QFile::decodeName(aside->c_str()));
        StartKeeping();
    } else {
        // Kept where it is, untouched: nothing is stored over it nor deleted in this run.
        blocked_ = true;
        note += QCoreApplication::translate(
                    "SessionKeeper",
                    "\n\nTallivo starts with an empty tape and keeps nothing in this "
                    "run. The file could not be moved aside and stays at %1.")
                    .arg(QFile::decodeName(path_.c_str()));
    }
    // Shown from the event loop, so once the window shows.
    note_ = note;
    noteSoon_.start();
}

void SessionKeeper::ShowNote() {
    auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Tallivo"), note_,
                                QMessageBox::Ok, &window_);
    box->setObjectName(QStringLiteral("storedTapeNote"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    box->show();
}

void SessionKeeper::StartKeeping() {
    if (blocked_) {
        return;
    }
    if (!FindPath() || !TakeLock()) {
        return;
    }
    keeping_ = true;
    notes_.SetNoting(true);
    WriteFresh();
}

void SessionKeeper::SetKeeping(bool keep) {
    WriteSetting(DecimalSettingPath(), QString::fromLatin1(kKeepTapeKey),
                 keep ? QStringLiteral("true") : QStringLiteral("false"), kSettingsLockWait);
    if (keep) {
        StartKeeping();
        return;
    }
    if (keeping_) {
        Store();
    }
    keeping_ = false;
    notes_.SetNoting(false);
    syncTimer_.stop();
    rewriteWatch_.stop();
    journal_.Close();
    saidError_ = 0;
    // Only the keeping window may forget the stored tape.
    if (blocked_ || !FindPath() || (!lock_.taken() && !TakeLock())) {
        lock_.Release();
        return;
    }
    const auto answer = QMessageBox::question(
        &window_, QCoreApplication::translate("SessionKeeper", "Keep Tape Between Runs"),
        QCoreApplication::translate(
            "SessionKeeper",
            "Forget the stored tape?\n\nYes deletes it now. No leaves it stored as it is until the "
            "tape is kept again, which stores the tape shown then."),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer == QMessageBox::Yes) {
        session::ForgetSession(path_);
    }
    lock_.Release();
}

session::PanelState SessionKeeper::CurrentState() const {
    session::PanelState state;
    state.selected = controls_.tape->Selected();
    state.entry = controls_.display->text().toStdString();
    state.operatorText = controls_.operatorIndicator->text().toStdString();
    state.memoryText = controls_.memoryIndicator->text().toStdString();
    state.memoryTooltip = controls_.memoryIndicator->toolTip().toStdString();
    state.registers = record_.registers();
    return state;
}

void SessionKeeper::Store() {
    if (!keeping_) {
        return;
    }
    if (notes_.rewritten()) {
        // A correction changed lines that are already stored.
        WriteFresh();
        if (!syncTimer_.isActive() && !journal_.rewriting()) {
            syncTimer_.start();
        }
        return;
    }
    session::TapeChange change = notes_.TakeChange();
    session::PanelState now = CurrentState();
    if (change.empty() && session::SameState(now, stored_)) {
        return;
    }
    if (change.cleared) {
        tapeBytes_ = 0;
    }
    for (const std::string& line : change.appended) {
        tapeBytes_ += StoredLineBytes(line.size());
    }
    stored_ = std::move(now);
    std::string record;
    session::AppendRecord(record, change, stored_);
    if (!journal_.Append(record)) {
        NoteHealth();
    }
    if (!syncTimer_.isActive() && !journal_.rewriting()) {
        syncTimer_.start();
    }
}

void SessionKeeper::SyncOrCompact() {
    if (!keeping_ || journal_.rewriting() || !RetakeLock()) {
        return;
    }
    const std::size_t fresh = session::kSessionHeaderSize + tapeBytes_ + kPanelBytes;
    if (journal_.needsRewrite() || journal_.size() > 2 * fresh + kJournalSlack) {
        if (journal_.StartRewrite()) {
            rewriteWatch_.start();
        }
    } else if (journal_.StartSync()) {
        rewriteWatch_.start();
    }
}

void SessionKeeper::RewriteEnded() {
    if (journal_.rewriting()) {
        return;
    }
    rewriteWatch_.stop();
    NoteHealth();
    // Tried again on the next flush while it fails; and what came in meanwhile is flushed.
    if (keeping_ && (journal_.needsRewrite() || journal_.unsynced())) {
        syncTimer_.start();
    }
}

void SessionKeeper::NoteHealth() {
    const int error = keeping_ ? journal_.error() : 0;
    if (error == saidError_) {
        return;
    }
    const bool sayFailure = error != 0 && KeepFailure(error) != KeepFailure(saidError_);
    const bool sayBack = error == 0;
    saidError_ = error;
    if (sayFailure) {
        SayInNote(QCoreApplication::translate("SessionKeeper", "The tape is not being kept: %1")
                      .arg(KeepFailure(error)));
    } else if (sayBack) {
        SayInNote(QCoreApplication::translate("SessionKeeper", "The tape is being kept again"));
    }
}

void SessionKeeper::WriteFresh() {
    const TapeView& tape = *controls_.tape;
    std::string contents = session::SessionHeader();
    contents.reserve(tapeBytes_ + kPanelBytes);
    std::vector<std::string> lines;
    tapeBytes_ = 0;
    for (int row = 0; row < tape.Count(); ++row) {
        lines.emplace_back(tape.Utf8Line(row));
        tapeBytes_ += StoredLineBytes(lines.back().size());
        if (lines.size() == session::kLinesPerRecord || row + 1 == tape.Count()) {
            session::AppendLinesRecord(contents, lines);
            lines.clear();
        }
    }
    stored_ = CurrentState();
    session::AppendPanelRecord(contents, stored_);
    // What the calculator did before now is in the fresh file.
    (void)notes_.TakeChange();
    if (!journal_.Replace(path_, contents)) {
        NoteHealth();
        syncTimer_.start();
    }
}

}  // namespace tallivo::ui
