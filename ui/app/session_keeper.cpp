/*
 * Turns the user's choice, the record's changes and the timers' ticks into calls on the tape
 * keeper, and its answers into what the user sees. The answers, KeeperNews, go through Tell, which
 * shows notes, changes the choice's state and arms the delayed flush. Restore runs at start and
 * either resumes the stored session, begins a fresh one or moves an unusable one aside. The path
 * must be found and the lock taken before a file is read, begun or forgotten. Notes and the
 * warning box wait on zero-interval timers until the event loop runs.
 */
#include "ui/app/session_keeper.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QMessageBox>
#include <QStandardPaths>
#include <cstring>

#include "session/record_restorer.h"
#include "session/session_format.h"
#include "tape/tape_document.h"
#include "ui/document/open_document.h"
#include "ui/face/display_note.h"
#include "ui/settings/decimal_setting.h"
#include "ui/settings/settings_file.h"
#include "ui/tape/record_controller.h"

namespace tallivo::ui {
namespace {

// Gives a clause without capital or full stop, because SetAside puts it after a colon and adds the
// stop itself. Restore asks only about a real fault; kNone is listed just to complete the switch.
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

// Why the tape is not being kept, from the reason the keeper gave.
QString KeepFailure(const session::KeeperNews& news) {
    switch (news.reason) {
        case session::KeeperReason::kDiskFull:
            return QCoreApplication::translate("SessionKeeper", "the disk is full");
        case session::KeeperReason::kReadOnly:
            return QCoreApplication::translate("SessionKeeper", "its folder is read-only");
        case session::KeeperReason::kTooLarge:
            return QCoreApplication::translate("SessionKeeper", "the file may grow no larger");
        // Tell comes here with four reasons, so this case serves kOtherError, where news.error is
        // the errno value that strerror puts into words in the locale's encoding.
        default:
            return QCoreApplication::translate("SessionKeeper", "it could not be written (%1)")
                .arg(QString::fromLocal8Bit(std::strerror(news.error)));
    }
}

}  // namespace

QString StoredSessionPath() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // Without the check, an empty folder would give "/session", a file in the root directory;
    // FindPath takes the empty result as no path.
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/session");
}

SessionKeeper::SessionKeeper(RecordController& controller, OpenDocument& document,
                             QAction& keepAction, DisplayNote& note, QWidget& window)
    : controller_(controller),
      document_(document),
      window_(window),
      keepAction_(keepAction),
      displayNote_(note),
      keeper_([this] {
          // Queued, so WriteEnded runs later on this object's own thread, where Tell may touch the
          // action, the timers and the note, and not on the thread that reports the end.
          QMetaObject::invokeMethod(this, &SessionKeeper::WriteEnded, Qt::QueuedConnection);
      }) {
    controller_.SetJournal(this);
    // The signal is triggered, not toggled: setChecked() from code does not emit it, so Restore
    // and YieldToOtherWindow can set the check mark without storing the setting or asking about
    // the stored tape.
    connect(&keepAction_, &QAction::triggered, this, &SessionKeeper::SetKeeping);
    connect(&document_, &OpenDocument::Linked, this, &SessionKeeper::Linked);
    syncTimer_.setSingleShot(true);
    syncTimer_.setInterval(kSyncDelayMs);
    connect(&syncTimer_, &QTimer::timeout, this, &SessionKeeper::SyncOrCompact);
    noteSoon_.setSingleShot(true);
    noteSoon_.setInterval(0);
    connect(&noteSoon_, &QTimer::timeout, this, &SessionKeeper::ShowNote);
    sayNoteSoon_.setSingleShot(true);
    sayNoteSoon_.setInterval(0);
    connect(&sayNoteSoon_, &QTimer::timeout, this, [this] { displayNote_.Show(displayNoteText_); });
    // Not single-shot, unlike the other timers: it ticks every 2000 ms until Tell hears that the
    // lock is free.
    lockWatch_.setInterval(kSyncDelayMs);
    connect(&lockWatch_, &QTimer::timeout, this, &SessionKeeper::WatchLock);
}

SessionKeeper::~SessionKeeper() {
    // The controller outlives this object and must not go on reporting to a journal that is gone.
    controller_.SetJournal(nullptr);
}

void SessionKeeper::SayInNote(const QString& text) {
    // One text is held, so a second call before the timer fires replaces the first and the latest
    // news is what shows.
    displayNoteText_ = text;
    sayNoteSoon_.start();
}

bool SessionKeeper::TakeLock() {
    const session::KeeperNews news = keeper_.TakeLock();
    Tell(news);
    // The news is told first, so on false the choice is already unchecked and disabled. Just
    // kOtherWindowKeeps counts as a refusal; after kCannotLock the caller goes on.
    return news.reason != session::KeeperReason::kOtherWindowKeeps;
}

void SessionKeeper::Tell(const session::KeeperNews& news) {
    switch (news.reason) {
        case session::KeeperReason::kNone:
        case session::KeeperReason::kCannotLock:
            break;
        case session::KeeperReason::kKeptAgain:
            SayInNote(QCoreApplication::translate("SessionKeeper", "The tape is being kept again"));
            break;
        case session::KeeperReason::kDiskFull:
        case session::KeeperReason::kReadOnly:
        case session::KeeperReason::kTooLarge:
        case session::KeeperReason::kOtherError:
            SayInNote(QCoreApplication::translate("SessionKeeper", "The tape is not being kept: %1")
                          .arg(KeepFailure(news)));
            break;
        case session::KeeperReason::kOtherWindowKeeps:
            YieldToOtherWindow();
            break;
        case session::KeeperReason::kLockFree:
            lockWatch_.stop();
            // The choice can be used again but stays unchecked: this window does not start keeping
            // until the user asks for it.
            keepAction_.setEnabled(true);
            keepAction_.setToolTip(QString());
            break;
    }
    // A running timer is not restarted, or steady typing would put the flush off without end. With
    // changes at 0 and 1500 ms the flush comes at 2000 ms, not at 3500.
    if (news.flushSoon && !syncTimer_.isActive()) {
        syncTimer_.start();
    }
}

void SessionKeeper::YieldToOtherWindow() {
    syncTimer_.stop();
    // This leaves the stored setting alone, so if it says "true" the next start tries to keep the
    // tape again.
    keepAction_.setChecked(false);
    keepAction_.setEnabled(false);
    keepAction_.setToolTip(
        QCoreApplication::translate("SessionKeeper", "Another Tallivo window keeps the tape"));
    SayInNote(QCoreApplication::translate(
        "SessionKeeper", "The tape is not being kept: another Tallivo window keeps it"));
    lockWatch_.start();
}

void SessionKeeper::WatchLock() {
    Tell(keeper_.WatchLock());
}

bool SessionKeeper::FindPath() {
    // While no path is found the lookup is repeated at the next call; once found, it stays for the
    // run.
    if (path_.empty()) {
        path_ = QFile::encodeName(StoredSessionPath()).toStdString();
        keeper_.SetPath(path_);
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
    // The path comes first, since the keeper must have it before it locks. Giving up here leaves
    // the record as it was and the stored file unread.
    if (!FindPath() || !TakeLock()) {
        return;
    }
    // A stored session that cannot be done again to the end leaves the run's start.
    session::StoredSession stored = controller_.StartFromStored(path_);
    if (stored.kind == session::StoredSession::Kind::kUnreadable) {
        SetAside(QCoreApplication::translate("SessionKeeper", "it could not be read: %1")
                     .arg(QCoreApplication::translate("SessionKeeper", stored.reason.c_str())));
        return;
    }
    // Nothing has been stored yet, so the first file is begun from the record as it stands.
    if (stored.kind == session::StoredSession::Kind::kMissing) {
        StartKeeping();
        return;
    }
    session::LoadedSession& loaded = stored.loaded;
    if (loaded.fault != session::SessionFault::kNone) {
        SetAside(FaultText(loaded.fault));
        return;
    }
    // An older file, or one without its base state, is stored again in today's form, from
    // the state it brought back: an operation appended after no base could not be read back.
    if (!loaded.panelRead || loaded.version == session::kSessionVersion1) {
        StartKeeping();
        return;
    }
    // The operations done again are in the file already.
    Tell(keeper_.Resume(loaded));
    if (loaded.link) {
        document_.StartAs(QFile::decodeName(loaded.link->path.c_str()), loaded.link->modified);
    }
}

void SessionKeeper::SetAside(const QString& why) {
    const std::optional<std::string> aside = keeper_.SetAside();
    QString note = QCoreApplication::translate("SessionKeeper",
                                               "The stored tape could not be brought back: %1.")
                       .arg(why);
    // Keeping starts only once the old file is out of the way, because turning it on writes a new
    // file at the same path and would replace the one that could not be read.
    if (aside) {
        note +=
            QCoreApplication::translate(
                "SessionKeeper", "\n\nTallivo starts with an empty tape. The file was moved to %1.")
                .arg(QFile::decodeName(aside->c_str()));
        StartKeeping();
    } else {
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
    // Shown without exec(), so start-up goes on and the calculator can be used with the box open;
    // the box deletes itself when closed.
    auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Tallivo"), note_,
                                QMessageBox::Ok, &window_);
    box->setObjectName(QStringLiteral("storedTapeNote"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    box->show();
}

void SessionKeeper::StartKeeping() {
    // Checked before the path and the lock, so a blocked keeper leaves both untouched.
    if (keeper_.Blocked()) {
        return;
    }
    if (!FindPath() || !TakeLock()) {
        return;
    }
    Tell(keeper_.TurnOn(FreshBase()));
}

session::FreshBase SessionKeeper::FreshBase() const {
    if (documentStart_) {
        return tape::DocumentOf(controller_.Record());
    }
    return controller_.Record().Base();
}

void SessionKeeper::Linked(const QString& path, bool modified) {
    // The base is handed over as a function, so it is built from the record only if and when the
    // keeper calls it.
    Tell(keeper_.DocumentLinked(QFile::encodeName(path).toStdString(), modified,
                                [this] { return FreshBase(); }));
}

void SessionKeeper::SetKeeping(bool keep) {
    // Stored before the lock is tried, so the choice lasts to the next run even when another
    // window keeps the tape now.
    WriteSetting(DecimalSettingPath(), QString::fromLatin1(kKeepTapeKey),
                 keep ? QStringLiteral("true") : QStringLiteral("false"), kSettingsLockWait);
    if (keep) {
        StartKeeping();
        return;
    }
    // Keeping ends before the question, because the dialog runs an event loop in which a pending
    // flush could still fire. "No" can then leave the file as it is.
    keeper_.TurnOff();
    syncTimer_.stop();
    // Only the keeping window may forget the stored tape.
    if (keeper_.Blocked() || !FindPath() || !TakeLock()) {
        keeper_.ReleaseLock();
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
        keeper_.Forget();
    }
    // The lock is held while the question is open, so that no other window takes over the file
    // that "Yes" would delete, and is let go after either answer.
    keeper_.ReleaseLock();
}

void SessionKeeper::OperationDone(const tape::Operation& operation) {
    Tell(keeper_.OperationDone(operation));
}

void SessionKeeper::RecordReset() {
    // An opened document is kept as the document: its base lacks the typed lines.
    documentStart_ = session::StartedFromDocument(controller_.Record());
    // The flag is set first because FreshBase reads it to choose between the whole document and
    // the record's base.
    Tell(keeper_.RecordReset([this] { return FreshBase(); }));
}

void SessionKeeper::SyncOrCompact() {
    // The single-shot timer has already stopped when this runs, so Tell can arm it again if the
    // answer asks for another flush.
    Tell(keeper_.FlushDue(controller_.Record()));
}

void SessionKeeper::WriteEnded() {
    // How a write in the background ended reaches the user here, for instance as a note that the
    // disk is full.
    Tell(keeper_.WriteEnded());
}

}  // namespace tallivo::ui
