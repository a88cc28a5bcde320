#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <string>

#include "session/tape_keeper.h"
#include "tape/operation.h"

class QAction;
class QWidget;

namespace tallivo::ui {

class DisplayNote;
class OpenDocument;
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
// (from what it shows then: an opened document's lines come back as lines of an earlier run),
// when a version 1 file was read, and, on the writer thread, when an
// append failed.  With the choice off it reads and writes no session file.
//
// One window at a time keeps the tape: the keeper holds the session's lock
// (session::SessionLock) for as long as it keeps.  A window that finds the lock held keeps
// nothing, says so in the note under the display, and offers the choice again only once the
// other window has let go of the lock.
//
// What is kept and when is session::TapeKeeper's; this class tells the user what it answers:
// notes under the display, the choice's state and tooltip, and dialogs.  It must die before
// the controller it journals for.
class SessionKeeper final : public QObject, private tape::OperationListener {
    Q_OBJECT
  public:
    static constexpr int kSyncDelayMs = 2000;

    // `keepAction` is the window's checkable choice; the keeper checks it and follows it.
    SessionKeeper(RecordController& controller, OpenDocument& document, QAction& keepAction,
                  DisplayNote& note, QWidget& window);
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
    void Linked(const QString& path, bool modified);
    // What a fresh file starts from now.
    [[nodiscard]] session::FreshBase FreshBase() const;
    void SyncOrCompact();
    // A flush or rewrite has ended on the writer thread.
    void WriteEnded();
    // Tells the user what the keeper answered to an event, and arms the flush it asks for.
    void Tell(const session::KeeperNews& news);
    void SetAside(const QString& why);
    void ShowNote();
    // Finds the stored session's path once; false when there is none (no data folder).
    bool FindPath();
    // Takes the session's lock; false when another window keeps the tape (which is then said).
    bool TakeLock();
    // Gives up the choice to the window that holds the lock, and says so.
    void YieldToOtherWindow();
    void WatchLock();
    // Shows `text` under the display once the window shows.
    void SayInNote(const QString& text);

    RecordController& controller_;
    OpenDocument& document_;
    QWidget& window_;
    QAction& keepAction_;
    DisplayNote& displayNote_;
    QTimer lockWatch_;
    QTimer sayNoteSoon_;
    QString displayNoteText_;
    QTimer syncTimer_;
    QTimer noteSoon_;
    QString note_;
    std::string path_;
    // The record was last started from a document that its base state lacks.
    bool documentStart_ = false;
    // Last, so that its writer thread has ended before the rest goes.
    session::TapeKeeper keeper_;
};

}  // namespace tallivo::ui
