#pragma once

#include <cstddef>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/paste_text.h"

// A column of amounts, one a line, as a user copies it from a spreadsheet or a statement or
// keeps it in a text file: each line read as a paste reads one amount.
namespace tallivo::engine {

// The most amounts a column gives: far more than anyone adds on a tape, and few enough that a
// clipboard of millions of lines is refused after reading this many, not after all of them.
inline constexpr std::size_t kMaxColumnAmounts = 100000;
// A line longer than this is no amount, and is not read further: an amount with its currency
// and spaces is a few dozen bytes.
inline constexpr std::size_t kMaxAmountLineBytes = 1024;

enum class ColumnFault {
    kNoAmount,     // nothing but blank lines and a header
    kNotAnAmount,  // a line other than the header is not an amount
    kTooMany,      // more than kMaxColumnAmounts amounts
};

struct ColumnRefusal {
    ColumnFault fault = ColumnFault::kNoAmount;
    std::size_t line = 0;  // 1-based, the line at fault; 0 for kNoAmount
    PasteRefusal amount;   // kNotAnAmount: why that line is none
};

// One line of a column, or one field of a table, read as ReadPastedAmount reads a paste; a
// text longer than kMaxAmountLineBytes or holding a line break is not an amount.
[[nodiscard]] std::variant<PastedAmount, PasteRefusal> ReadColumnAmount(std::string_view text,
                                                                        const NumberMarks& marks);

// The amounts of UTF-8 `text`, in order, negative ones kept negative.  Lines end at LF, CR LF
// or CR; a byte order mark at the start goes.  Blank lines are skipped, and so is the first
// line that is not blank when it is not an amount: a header.  Any other line that is not an
// amount refuses the whole text, so that nothing is added that the user did not see.
[[nodiscard]] std::variant<std::vector<PastedAmount>, ColumnRefusal> ReadAmountColumn(
    std::string_view text, const NumberMarks& marks);

// `text` without a UTF-8 byte order mark at its start.
[[nodiscard]] std::string_view WithoutByteOrderMark(std::string_view text);

}  // namespace tallivo::engine
