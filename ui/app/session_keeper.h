#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <string>

#include "session/operation_log.h"
#include "session/session_file.h"
#include "tape/operation.h"

class QAction;
class QWidget;

namespace tallivo::ui {

class DisplayNote;
class RecordController;

// The settings key of the "Keep Tape Between Runs" choice, beside the decimal setting.
inline constexpr char kKeepTapeKey[] = "Set/KeepTape";

// The stored session's path: "session" in the user's data folder of the program
// ($XDG_DATA_HOME/Tallivo/Tallivo/session by default), empty when the platform names none.
[[nodiscard]] QString StoredSessionPath();

// Keeps what the window shows in the stored session while "Keep Tape Between Runs" is on, and
// brings it back at the next start.
//
// The stored session (session/session_format.h) is the state the record started from and
// every operation on it since, so the tape comes back correctable, with its marks, notes and
// undo history.  The keeper is the record controller's journal: it hears each operation, the
// user's moves of the tape's selection included, and appends its record with a single write.
// The file is flushed to the disk at most kSyncDelay after a change, and written afresh (a
// new file renamed over the old): when keeping is turned on, when the record starts again
// from a new base state, when a version 1 file was read, and, on a thread, when an append
// failed.  With the choice off it reads and writes no session file.
//
// One window at a time keeps the tape: the keeper holds the session's lock
// (session::SessionLock) for as long as it keeps.  A window that finds the lock held keeps
// nothing, says so in the note under the display, and offers the choice again only once the
// other window has let go of the lock.
//
// It must die before the controller it journals for.
class SessionKeeper final : public QObject, private tape::OperationListener {
    Q_OBJECT
  public:
    static constexpr int kSyncDelayMs = 2000;
    // How often a running rewrite is looked at to see whether it has ended.
    static constexpr int kRewriteWatchMs = 100;

    // `keepAction` is the window's checkable choice; the keeper checks it and follows it.
    SessionKeeper(RecordController& controller, QAction& keepAction, DisplayNote& note,
                  QWidget& window);
    SessionKeeper(const SessionKeeper&) = delete;
    SessionKeeper& operator=(const SessionKeeper&) = delete;
    ~SessionKeeper() override;

    // At start: reads the choice and, when it is on, the stored session.  A stored session
    // that cannot be used is moved aside and the window says so once it shows.
    void Restore();

  private:
    void OperationDone(const tape::Operation& operation) override;
    void RecordReset() override;
    void SetKeeping(bool keep);
    void StartKeeping();
    // Appends the operations not yet stored.
    void AppendNew();
    // Writes the record's base state and every operation since as a fresh file.
    void WriteFresh();
    void SyncOrCompact();
    void RewriteEnded();
    // Says once in the note when the tape stops being kept, and once when it is kept again.
    void NoteHealth();
    void SetAside(const QString& why);
    void ShowNote();
    // Takes the session's lock; false when another window keeps the tape (which is then said).
    // Finds the stored session's path once; false when there is none (no data folder).
    bool FindPath();
    bool TakeLock();
    // Takes the lock that could not be taken before (its file could not be made); false when
    // another window has taken it meanwhile, which then keeps the tape instead of this one.
    bool RetakeLock();
    // Gives up the choice to the window that holds the lock, and says so.
    void YieldToOtherWindow();
    void WatchLock();
    // Shows `text` under the display once the window shows.
    void SayInNote(const QString& text);

    RecordController& controller_;
    QWidget& window_;
    QAction& keepAction_;
    DisplayNote& displayNote_;
    QTimer lockWatch_;
    QTimer rewriteWatch_;
    // The error last said in the note, 0 when the tape is kept.
    int saidError_ = 0;
    QTimer sayNoteSoon_;
    QString displayNoteText_;
    session::SessionLock lock_;
    QTimer syncTimer_;
    QTimer noteSoon_;
    QString note_;
    bool keeping_ = false;
    // A bad stored file that could not be moved aside: left as it is for the whole run.
    bool blocked_ = false;
    std::string path_;
    session::SessionJournal journal_;
    session::OperationLog log_;
};

}  // namespace tallivo::ui
