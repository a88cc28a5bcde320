#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "session/session_format.h"
#include "tape/tape_record.h"

namespace tallivo::session {

// Brings a stored session back into a tape record as it is read: the base state's lines go
// straight into the record's tape, then the record starts from the base state and does every
// operation again.  A version 1 file has no operations: its tape and panel become the base
// state once the reading has ended (Finish).  A version 3 file's document base is opened.  The
// tape's listeners hear of the lines once, at the end, not of each line as it is written.
class RecordRestorer final : public TapeSink {
  public:
    explicit RecordRestorer(tape::TapeRecord& record) : record_(record) {}
    RecordRestorer(const RecordRestorer&) = delete;
    RecordRestorer& operator=(const RecordRestorer&) = delete;
    // The tape's listeners hear of its lines once, when the reading ends either way.
    ~RecordRestorer() override { record_.ReleaseLineNews(); }

    void ClearTape() override;
    void AppendLine(std::string_view line) override;
    [[nodiscard]] std::size_t LineCount() const override;
    void BaseRead(const tape::PanelTexts& panel, const engine::Registers& registers) override;
    [[nodiscard]] bool Apply(const tape::Operation& operation) override;
    // Opens the document base (tape::TapeRecord::Open), so its lines stay correctable.
    [[nodiscard]] bool DocumentRead(const tape::TapeDocument& document) override;
    // A kept file's document, opened as it is read.
    [[nodiscard]] bool DocumentBegun(const tape::BaseState& base) override;
    [[nodiscard]] bool DocumentInputsRead(const tape::TapeDocument& piece) override;
    [[nodiscard]] bool DocumentEnded(const tape::TapeDocument& rest) override;
    // Puts the kept history back on the document just opened.
    [[nodiscard]] bool HistoryRead(const tape::KeptHistory& history) override;

    // Ends a reading without fault; a file without a base state starts the record from the
    // lines read and the panel and registers of `shown` (its lines are not looked at).  Undo
    // and Redo then reach tape::kKeptUndoSteps back at most, as after a kept tape's start.
    void Finish(const tape::BaseState& shown);

  private:
    // Empties the record's tape for the base's lines the first time a line comes.
    void BeginBase();

    tape::TapeRecord& record_;
    // A document being opened a piece at a time.
    std::optional<tape::DocumentOpening> opening_;
    std::size_t baseLines_ = 0;
    bool begun_ = false;
    bool started_ = false;  // the base state is whole and the record started from it
};

// The record's tape, panel and registers, as a stored session holds them.
[[nodiscard]] tape::BaseState ShownState(const tape::TapeRecord& record);

// Whether the record, just started again, shows more than its base state holds: it was opened
// from a document with inputs, marks or notes, whose fresh file must keep the document.
[[nodiscard]] bool StartedFromDocument(const tape::TapeRecord& record);

}  // namespace tallivo::session
