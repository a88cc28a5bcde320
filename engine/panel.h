#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/tape_line.h"

namespace tallivo::engine {

// Index of a tape line; -1 stands for no line.  32 bits, so a tape can outgrow 32,767 lines.
using TapeIndex = std::int32_t;
inline constexpr TapeIndex kNoTapeLine = -1;

// What the calculator sees of its face: the display, the two indicators and the tape.
// The window realises it with widgets; the tape record keeps it in plain data.
class Panel {
  public:
    virtual ~Panel() = default;

    [[nodiscard]] virtual std::string ReadEntry() const = 0;
    virtual void WriteEntry(std::string_view text) = 0;
    virtual void WriteOperator(std::string_view text) = 0;
    virtual void WriteMemoryIndicator(std::string_view text) = 0;
    virtual void WriteMemoryTooltip(std::string_view text) = 0;

    // Appends the line of `kind` with `amount` (only an amount line has one); its text is
    // tape_line::Text(kind, amount).  The parts come along so that no one reads them back from
    // the text.
    virtual void AppendTapeLine(tape_line::LineKind kind, std::string_view amount) = 0;
    // Removes every line; no line is selected afterwards.
    virtual void ClearTape() = 0;
    [[nodiscard]] virtual TapeIndex CountTapeLines() const = 0;
    // Selects line `index` and scrolls it into view; kNoTapeLine selects none.
    virtual void SelectTapeLine(TapeIndex index) = 0;
    // The selected line's text, or "" when none is selected.
    [[nodiscard]] virtual std::string ReadSelectedTapeLine() const = 0;

  protected:
    Panel() = default;
    Panel(const Panel&) = default;
    Panel& operator=(const Panel&) = default;
};

}  // namespace tallivo::engine
