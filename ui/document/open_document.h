#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>

#include "document/document_file.h"

namespace tallivo::session {
class WriterThread;
}

namespace tallivo::ui {

class RecordController;
struct RecordChange;

// The tape as a document: the file it was last saved to or opened from (none while it is
// untitled) and whether it changed since.  Any change of the record but a move of the
// selection (printing makes only that) counts, as it does for the kept tape.  Saving and opening go
// through here; each success puts the file first in the recent tapes (recent_tapes.h).
class OpenDocument final : public QObject {
    Q_OBJECT
  public:
    OpenDocument(RecordController& controller, QObject* parent);
    OpenDocument(const OpenDocument&) = delete;
    OpenDocument& operator=(const OpenDocument&) = delete;
    // Lets a save still running end: the file is never left half written.
    ~OpenDocument() override;

    // Empty while untitled.
    [[nodiscard]] const QString& Path() const { return path_; }
    [[nodiscard]] bool Modified() const { return modified_; }

    // Writes the tape as a document at `path`, which becomes the open one; on failure, why,
    // and nothing changes.  Waits for the write.
    std::optional<QString> Save(const QString& path);
    // The same on the saving thread, from a copy of the tape taken now, so that keys go on
    // working meanwhile; SaveEnded tells how it went.  A change made while it runs keeps the
    // tape modified.
    void StartSave(const QString& path);
    [[nodiscard]] bool Saving() const { return savesRunning_ > 0; }
    // Returns once every save started has ended and been told.
    void WaitForSaves();
    // Reads the document at `path` and shows it.  A text or CSV file that is no document
    // brings its amounts in as a new untitled tape.  On failure, why, and the tape shown
    // stays as it was.
    std::optional<QString> Open(const QString& path);
    // An empty untitled tape with the decimal setting shown now.
    void New();
    // At the start, the tape brought back belongs to `path` (empty: untitled) as it was, changed
    // since it was saved or not.
    void StartAs(const QString& path, bool modified);

  Q_SIGNALS:
    // The path or the modified state changed.
    void StateChanged();
    // The tape was saved to, opened from or made new as `path` (empty: untitled); `modified`
    // when it changed after the copy that was saved was taken.
    void Linked(const QString& path, bool modified);
    // A save begun by StartSave ended; `failure` says why it failed, empty when it did not.
    void SaveEnded(const QString& path, const QString& failure);

  private:
    struct SaveResult {
        QString path;
        std::uint64_t changesAt = 0;  // changes_ when the copy was taken
        std::optional<document::FileError> error;
        bool told = false;  // started by StartSave
    };

    void Heard(const RecordChange& change);
    // Links the tape to `path` and puts it first in the recent tapes.
    void Become(const QString& path, bool modified = false);
    // Links only: a save puts its file in the recent tapes on the saving thread.
    void Link(const QString& path, bool modified);
    void Begin(const QString& path, bool told);
    // Takes the ended saves' results in on this thread; the last one's failure, if any.
    std::optional<QString> TakeSaveResults();
    std::optional<QString> Import(const QString& path, const std::string& bytes);

    RecordController& controller_;
    QString path_;
    bool modified_ = false;
    // While this object changes the record itself.
    bool starting_ = false;
    // Changes heard since the start, so that a save knows whether any came after its copy.
    std::uint64_t changes_ = 0;
    int savesRunning_ = 0;
    std::mutex endedMutex_;
    std::deque<SaveResult> ended_;
    // Last: its thread uses the members above until it ends.
    std::unique_ptr<session::WriterThread> writer_;
};

}  // namespace tallivo::ui
