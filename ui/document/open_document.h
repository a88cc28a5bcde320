#pragma once

#include <QObject>
#include <QString>
#include <optional>

namespace tallivo::ui {

class RecordController;
struct RecordChange;

// The tape as a document: the file it was last saved to or opened from (none while it is
// untitled) and whether it changed since.  Any change of the record but a move of the
// selection counts.  Saving and opening go through here; each success puts the file first
// in the recent tapes (recent_tapes.h).
class OpenDocument final : public QObject {
    Q_OBJECT
  public:
    OpenDocument(RecordController& controller, QObject* parent);

    // Empty while untitled.
    [[nodiscard]] const QString& Path() const { return path_; }
    [[nodiscard]] bool Modified() const { return modified_; }

    // Writes the tape as a document at `path`, which becomes the open one; on failure, why,
    // and nothing changes.
    std::optional<QString> Save(const QString& path);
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
    // The tape was saved to, opened from or made new as `path` (empty: untitled), and is
    // unchanged since.
    void Linked(const QString& path);

  private:
    void Heard(const RecordChange& change);
    void Become(const QString& path);
    std::optional<QString> Import(const QString& path, const std::string& bytes);

    RecordController& controller_;
    QString path_;
    bool modified_ = false;
    // While this object changes the record itself.
    bool starting_ = false;
};

}  // namespace tallivo::ui
