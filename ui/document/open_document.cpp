/*
 * Ties the tape in a RecordController to a file: it opens, imports and writes tapes, and tracks
 * the path and whether anything changed since. Each save takes the same route: Begin copies the
 * record, the writer thread writes the file and queues a SaveResult, and TakeSaveResults takes
 * that in on the GUI thread. The mutex guards only that queue; the path, the modified state and
 * the counters stay on the GUI thread and need no lock. Replacing the tape first lets running
 * saves end, then sets starting_ so that the record's own signals are not taken for edits.
 */
#include "ui/document/open_document.h"

#include <QFile>
#include <QFileInfo>
#include <variant>

#include "document/document_format.h"
#include "session/writer_thread.h"
#include "tape/tape_document.h"
#include "tapefile/amount_import.h"
#include "ui/commands/window_commands.h"
#include "ui/document/document_texts.h"
#include "ui/settings/decimal_setting.h"
#include "ui/settings/recent_tapes.h"
#include "ui/tape/record_controller.h"

namespace tallivo::ui {
namespace {

std::string LocalPath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

// The suffix is what follows the last dot, in either case: "sums.may.CSV" gives kCsv. Other
// suffixes give nullopt, and Open then reports the document error instead of importing.
std::optional<tapefile::ImportKind> ImportKindOf(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("txt")) {
        return tapefile::ImportKind::kText;
    }
    if (suffix == QLatin1String("csv")) {
        return tapefile::ImportKind::kCsv;
    }
    return std::nullopt;
}

// A fresh run that sets each item as the entry and adds or subtracts it, its note on the line
// its key writes.
tape::TapeDocument DocumentOfItems(const std::vector<tapefile::ImportedItem>& items,
                                   std::int16_t decimals) {
    tape::TapeDocument document;
    document.base.registers.intDP = decimals;
    for (const tapefile::ImportedItem& item : items) {
        std::string_view size = item.amount.entry;
        // The sign is left to the key: "-12.50" is entered as "12.50", and item.Key() says whether
        // it is added or subtracted.
        if (size.starts_with('-')) {
            size.remove_prefix(1);
        }
        document.AppendAmount(std::string(size));
        document.inputs.push_back({tape::InputKind::kKey, item.Key(), 0});
        if (!item.note.empty()) {
            // The key was pushed just above, so size() - 1 is its index: with two inputs in the
            // list the note goes to input 1.
            document.notes.push_back({{document.inputs.size() - 1, 0}, item.note});
        }
    }
    return document;
}

}  // namespace

OpenDocument::OpenDocument(RecordController& controller, QObject* parent)
    : QObject(parent), controller_(controller), writer_(std::make_unique<session::WriterThread>()) {
    connect(&controller_, &RecordController::Changed, this, &OpenDocument::Heard);
}

// Defined here because the header only declares WriterThread, and unique_ptr needs the whole type
// to delete it.
OpenDocument::~OpenDocument() = default;

void OpenDocument::Heard(const RecordChange& change) {
    if (starting_ || (!change.recorded && change.kind != RecordChange::Kind::kStart)) {
        return;
    }
    // Counted before the early return: a tape already modified can change again while a save runs,
    // and only the count shows that the saved copy is out of date.
    ++changes_;
    if (modified_) {
        return;
    }
    modified_ = true;
    Q_EMIT StateChanged();
}

void OpenDocument::Become(const QString& path, bool modified) {
    if (!path.isEmpty()) {
        AddRecentTape(path);
    }
    Link(path, modified);
}

void OpenDocument::Link(const QString& path, bool modified) {
    // Both members are set before the signals, so that a listener reading Path() or Modified()
    // finds the new state.
    path_ = path;
    modified_ = modified;
    Q_EMIT Linked(path_, modified_);
    Q_EMIT StateChanged();
}

// Restoring is no new link: Linked is not emitted and the recent tapes stay as they are.
void OpenDocument::StartAs(const QString& path, bool modified) {
    path_ = path;
    modified_ = modified;
    Q_EMIT StateChanged();
}

std::optional<QString> OpenDocument::Save(const QString& path) {
    Begin(path, false);
    // Once the writer is idle, results are taken in directly; the call queued for them runs later,
    // finds the queue empty and does nothing.
    writer_->WaitUntilIdle();
    return TakeSaveResults();
}

void OpenDocument::StartSave(const QString& path) {
    Begin(path, true);
}

void OpenDocument::Begin(const QString& path, bool told) {
    // Shares the record's inputs: the document is made from it on the saving thread.
    auto snapshot = std::make_shared<const tape::RecordCopy>(tape::CopyOf(controller_.Record()));
    ++savesRunning_;
    // The path is copied here because callers pass Path() itself, which Link later overwrites.
    // changes_ is read on the same thread as the record is copied, so both describe the same
    // moment.
    SaveResult result{QFileInfo(path).absoluteFilePath(), changes_, std::nullopt, told};
    writer_->Post([this, snapshot = std::move(snapshot), result = std::move(result),
                   local = LocalPath(path), settings = DecimalSettingPath()]() mutable {
        result.error = document::WriteDocumentFile(
            local, document::WriteDocument(tape::DocumentOf(*snapshot)));
        // Not on the GUI thread: reading, locking and replacing the settings file takes
        // milliseconds that a key would wait.
        if (!result.error) {
            AddRecentTape(settings, result.path);
        }
        {
            // Pushed before the call below is queued, so that the call finds the result waiting.
            const std::lock_guard lock(endedMutex_);
            ended_.push_back(std::move(result));
        }
        // Runs on this object's thread, where the members and signals are used; Qt drops the call
        // if the object is destroyed first.
        QMetaObject::invokeMethod(
            this, [this] { TakeSaveResults(); }, Qt::QueuedConnection);
    });
}

void OpenDocument::WaitForSaves() {
    // The count falls only when a result is taken in, so it also covers a save whose file is
    // written but whose queued call has not run yet.
    if (savesRunning_ > 0) {
        writer_->WaitUntilIdle();
        TakeSaveResults();
    }
}

std::optional<QString> OpenDocument::TakeSaveResults() {
    std::optional<QString> failure;
    for (;;) {
        SaveResult result;
        {
            // The lock covers only the move out of the queue. A handler of the signals below may
            // open a message box, whose event loop can enter this function again; a mutex still
            // held would then deadlock.
            const std::lock_guard lock(endedMutex_);
            if (ended_.empty()) {
                return failure;
            }
            result = std::move(ended_.front());
            ended_.pop_front();
        }
        --savesRunning_;
        // The last result taken decides: a failure followed by a success returns nothing.
        failure.reset();
        if (result.error) {
            failure = FileErrorText(*result.error);
        } else {
            // If the copy was taken at count 7 and one change came during the write, 8 differs
            // from 7 and the tape stays modified; still 7 clears the marker. A failed save leaves
            // path and state untouched.
            Link(result.path, changes_ != result.changesAt);
        }
        if (result.told) {
            Q_EMIT SaveEnded(result.path, failure.value_or(QString()));
        }
    }
}

std::optional<QString> OpenDocument::Open(const QString& path) {
    // A save still running ends first: it must not make its file the document after this.
    WaitForSaves();
    auto bytes = document::ReadDocumentFile(LocalPath(path));
    if (const auto* error = std::get_if<document::FileError>(&bytes)) {
        return FileErrorText(*error);
    }
    const std::string& text = std::get<std::string>(bytes);
    auto read = document::ReadDocument(text);
    if (const auto* error = std::get_if<document::DocumentError>(&read)) {
        // Content comes before the name: a tape stored as "may.txt" opens as a document, and only
        // text that is no tape at all is imported. A tape with another fault reports it whatever
        // its suffix.
        if (error->fault == document::DocumentFault::kNotATape && ImportKindOf(path)) {
            return Import(path, text);
        }
        return DocumentErrorText(*error);
    }
    // The controller's signals reach Heard during the call; without the flag they could mark the
    // old document modified before Become links the new one. It is cleared before the refusal is
    // looked at, so later edits count in either case.
    starting_ = true;
    const std::optional<tape::OpenRefusal> refusal =
        controller_.Open(std::get<tape::TapeDocument>(read));
    starting_ = false;
    if (refusal) {
        return OpenRefusalText(*refusal);
    }
    Become(QFileInfo(path).absoluteFilePath());
    return std::nullopt;
}

std::optional<QString> OpenDocument::Import(const QString& path, const std::string& bytes) {
    // The kind is dereferenced unchecked: Open calls this only after ImportKindOf gave one for the
    // same path.
    auto items = tapefile::ImportAmounts(bytes, *ImportKindOf(path), LocaleMarks());
    if (const auto* refusal = std::get_if<tapefile::ImportRefusal>(&items)) {
        return ImportRefusalText(*refusal);
    }
    starting_ = true;
    const std::optional<tape::OpenRefusal> refusal =
        controller_.Open(DocumentOfItems(std::get<std::vector<tapefile::ImportedItem>>(items),
                                         controller_.Record().Registers().intDP));
    starting_ = false;
    if (refusal) {
        return OpenRefusalText(*refusal);
    }
    // The source file is not linked, so saving does not write a tape over the imported text but
    // finds an untitled one.
    Become(QString());
    return std::nullopt;
}

void OpenDocument::New() {
    WaitForSaves();
    tape::BaseState start;
    // Read before StartFrom replaces the record, so that the decimal setting carries over to the
    // empty tape.
    start.registers.intDP = controller_.Record().Registers().intDP;
    starting_ = true;
    controller_.StartFrom(start);
    starting_ = false;
    Become(QString());
}

}  // namespace tallivo::ui
