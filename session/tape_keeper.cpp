#include "session/tape_keeper.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <memory>
#include <system_error>

#include "tape/kept_tape.h"

namespace tallivo::session {

KeeperReason FailureReason(int error) {
    switch (error) {
        case 0:
            return KeeperReason::kNone;
        case ENOSPC:
        case EDQUOT:
            return KeeperReason::kDiskFull;
        case EROFS:
        case EACCES:
        case EPERM:
            return KeeperReason::kReadOnly;
        case EFBIG:
            return KeeperReason::kTooLarge;
        default:
            return KeeperReason::kOtherError;
    }
}

TapeKeeper::TapeKeeper(std::function<void()> writeEnded) {
    journal_.SetWriteEnded(std::move(writeEnded));
}

KeeperState TapeKeeper::State() const {
    switch (mode_) {
        case Mode::kOff:
            return KeeperState::kOff;
        case Mode::kKeptElsewhere:
            return KeeperState::kKeptElsewhere;
        case Mode::kBlocked:
            return KeeperState::kBlocked;
        case Mode::kKeeping:
            break;
    }
    if (journal_.Error() != 0) {
        return KeeperState::kFailing;
    }
    return lock_.Taken() ? KeeperState::kKeeping : KeeperState::kUnlocked;
}

KeeperNews TapeKeeper::TakeLock() {
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), ignored);
    switch (lock_.Take(path_)) {
        case SessionLock::State::kTaken:
            return {};
        case SessionLock::State::kFailed:
            // A lock file that cannot be made at all means a folder nobody can keep a tape in
            // now; the lock is taken again before each flush (FlushDue).
            return {KeeperReason::kCannotLock};
        case SessionLock::State::kHeldElsewhere:
            break;
    }
    return YieldToOtherWindow();
}

KeeperNews TapeKeeper::YieldToOtherWindow() {
    TurnOff();
    mode_ = Mode::kKeptElsewhere;
    return {KeeperReason::kOtherWindowKeeps};
}

// The choice comes back once the keeping window has let go; this window then keeps only when
// the user turns the choice on again.
KeeperNews TapeKeeper::WatchLock() {
    if (SessionLock::HeldElsewhere(path_)) {
        return {};
    }
    if (mode_ == Mode::kKeptElsewhere) {
        mode_ = Mode::kOff;
    }
    return {KeeperReason::kLockFree};
}

KeeperNews TapeKeeper::TurnOn(const FreshBase& base) {
    if (Blocked()) {
        return {};
    }
    mode_ = Mode::kKeeping;
    return WriteFresh(base);
}

KeeperNews TapeKeeper::Resume(const LoadedSession& loaded) {
    // The operations done again are in the file already.
    log_.SkipNew();
    mode_ = Mode::kKeeping;
    fileVersion_ = loaded.version;
    Fresh(loaded.operations, loaded.documentInputs);
    linkPath_.reset();
    changedSinceLink_ = false;
    if (loaded.link) {
        linkPath_ = loaded.link->path;
        changedSinceLink_ = loaded.link->modified;
    }
    KeeperNews news;
    news.flushSoon = !journal_.Resume(path_, loaded.validLength);
    return news;
}

void TapeKeeper::TurnOff() {
    if (Keeping()) {
        mode_ = Mode::kOff;
    }
    journal_.Close();
    toldError_ = 0;
}

bool TapeKeeper::Forget() {
    return ForgetSession(path_);
}

std::optional<std::string> TapeKeeper::SetAside() {
    std::optional<std::string> aside = MoveAside(path_);
    if (!aside) {
        // Kept where it is, untouched: nothing is stored over it nor deleted in this run.
        mode_ = Mode::kBlocked;
    }
    return aside;
}

KeeperNews TapeKeeper::OperationDone(const tape::Operation& operation) {
    log_.OperationDone(operation);
    if (operation.kind != tape::OperationKind::kSelectLine) {
        changedSinceLink_ = true;
    }
    if (Keeping()) {
        ++operationsInFile_;
    }
    return Keeping() ? AppendRecord(log_.TakeNew()) : KeeperNews{};
}

KeeperNews TapeKeeper::AppendRecord(std::string_view record) {
    KeeperNews news;
    if (!journal_.Append(record)) {
        news = Health();
    }
    // A running rewrite's end asks for the flush.
    news.flushSoon = !journal_.Rewriting();
    return news;
}

KeeperNews TapeKeeper::RecordReset(const std::function<FreshBase()>& base) {
    log_.RecordReset();
    // Whatever the tape shows now is not what was saved; a link that follows says otherwise.
    changedSinceLink_ = true;
    return Keeping() ? WriteFresh(base()) : KeeperNews{};
}

KeeperNews TapeKeeper::DocumentLinked(const std::string& path, bool modified,
                                      const std::function<FreshBase()>& base) {
    if (!linkPath_ && path.empty()) {
        return {};
    }
    linkPath_ = path;
    changedSinceLink_ = modified;
    if (!Keeping()) {
        return {};
    }
    // An older Tallivo must refuse a file with a link as newer, not read it as damaged.
    if (fileVersion_ < kDocumentSessionVersion) {
        return WriteFresh(base());
    }
    linkRecord_.clear();
    AppendLinkRecord(linkRecord_, {path, modified});
    return AppendRecord(linkRecord_);
}

std::optional<DocumentLink> TapeKeeper::Link() const {
    if (!linkPath_) {
        return std::nullopt;
    }
    return DocumentLink{*linkPath_, changedSinceLink_};
}

KeeperNews TapeKeeper::WriteFresh(const FreshBase& base) {
    std::string contents;
    if (const auto* document = std::get_if<tape::TapeDocument>(&base)) {
        // The document holds every operation until now.
        AppendDocumentFile(contents, *document);
        fileVersion_ = kDocumentSessionVersion;
        Fresh(0, document->inputs.size());
    } else {
        fileVersion_ = linkPath_ ? kDocumentSessionVersion : kSessionVersion;
        AppendBaseFile(contents, std::get<tape::BaseState>(base), fileVersion_);
        contents += log_.Records();
        Fresh(log_.Count(), 0);
    }
    if (const std::optional<DocumentLink> link = Link()) {
        AppendLinkRecord(contents, *link);
    }
    // Every operation until now is in the fresh file.
    log_.SkipNew();
    if (journal_.Replace(path_, contents)) {
        return {};
    }
    KeeperNews news = Health();
    news.flushSoon = true;
    return news;
}

void TapeKeeper::Fresh(std::size_t operations, std::size_t baseInputs) {
    operationsInFile_ = operations;
    baseInputs_ = baseInputs;
    compacting_ = false;
}

bool TapeKeeper::CompactionDue() const {
    return operationsInFile_ > std::max(kCompactAfter, (baseInputs_ + operationsInFile_) / 8);
}

void TapeKeeper::StartCompaction(const tape::TapeRecord& record) {
    // Taken now, on the record's thread; the kept tape is made and written on the writer's.
    auto copy = std::make_shared<tape::KeptCopy>(tape::KeptCopyOf(record));
    const std::size_t inputs = copy->inputs.Size() - copy->first;
    const std::uint64_t replacements = journal_.Replacements();
    const std::optional<DocumentLink> link = Link();
    const bool started = journal_.StartReplace([copy = std::move(copy), link]() mutable {
        std::string contents;
        AppendKeptFile(contents, tape::KeptTapeOf(*copy));
        copy.reset();
        if (link) {
            AppendLinkRecord(contents, *link);
        }
        return contents;
    });
    if (started) {
        compacting_ = true;
        replacementsBefore_ = replacements;
        operationsBefore_ = operationsInFile_;
        compactedInputs_ = inputs;
    }
}

KeeperNews TapeKeeper::FlushDue(const tape::TapeRecord& record) {
    if (!Keeping() || journal_.Rewriting()) {
        return {};
    }
    // Another window started while this one could not lock, and keeps the tape now.
    if (!lock_.Taken() && lock_.Take(path_) == SessionLock::State::kHeldElsewhere) {
        return YieldToOtherWindow();
    }
    if (journal_.NeedsRewrite()) {
        journal_.StartRewrite();
    } else if (CompactionDue()) {
        StartCompaction(record);
    } else {
        journal_.StartSync();
    }
    return {};
}

KeeperNews TapeKeeper::WriteEnded() {
    if (journal_.Rewriting()) {
        return {};
    }
    if (compacting_) {
        compacting_ = false;
        if (journal_.Replacements() != replacementsBefore_) {
            // The operations done meanwhile follow the kept tape in the new file.
            operationsInFile_ -= operationsBefore_;
            baseInputs_ = compactedInputs_;
            fileVersion_ = kKeptSessionVersion;
        }
    }
    KeeperNews news = Health();
    // Tried again on the next flush while it fails; and what came in meanwhile is flushed.
    news.flushSoon = Keeping() && (journal_.NeedsRewrite() || journal_.Unsynced());
    return news;
}

KeeperNews TapeKeeper::Health() {
    const int error = Keeping() ? journal_.Error() : 0;
    if (error == toldError_) {
        return {};
    }
    const KeeperReason reason = FailureReason(error);
    // Errors of one reason read alike, but another error names itself.
    const bool newReason =
        reason != FailureReason(toldError_) || reason == KeeperReason::kOtherError;
    toldError_ = error;
    if (error == 0) {
        return {KeeperReason::kKeptAgain};
    }
    return newReason ? KeeperNews{reason, error} : KeeperNews{};
}

}  // namespace tallivo::session
