#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/keys.h"
#include "engine/paste_text.h"
#include "tapefile/csv_reader.h"

// Amounts brought in from a text or CSV file, to be appended to the tape as items.
namespace tallivo::tapefile {

enum class ImportKind { kText, kCsv };

struct ImportedItem {
    engine::PastedAmount amount;  // negative for a - item
    std::string note;             // the note a CSV Tallivo wrote gave the line; else empty

    [[nodiscard]] engine::KeyNumber Key() const {
        return amount.value < 0 ? engine::key::kSubtract : engine::key::kAdd;
    }
};

enum class ImportFault {
    kNoAmount,        // no amount at all
    kNotAnAmount,     // `line` holds no amount where one must be; `amount` says why
    kTooManyAmounts,  // more than engine::kMaxColumnAmounts; `line` holds the first too many
    kBrokenCsv,       // `csv` says how, `line` where
};

struct ImportRefusal {
    ImportFault fault = ImportFault::kNoAmount;
    std::size_t line = 0;  // 1-based; 0 when no line is to blame
    engine::PasteRefusal amount;
    CsvFault csv = CsvFault::kUnclosedQuote;
};

// The items of a file's UTF-8 `text`, in order, each amount read as a paste reads one with
// `marks`; a byte order mark at the start goes.
//  - Text: a column of amounts (engine/amount_column.h), with no notes.
//  - A CSV Tallivo wrote (its header exactly): the + and - rows, each with its note; the
//    other rows (totals, products, quotients and the rest) come again from the items, so
//    they are skipped.  Its amounts are read with the calculator's own marks.
//  - Any other CSV: the amounts of its first column that holds one in every record but a
//    header; blank records are skipped.  When no column does, the refusal names the line
//    where the column read furthest failed.
// All or nothing: any refusal brings in no item.
[[nodiscard]] std::variant<std::vector<ImportedItem>, ImportRefusal> ImportAmounts(
    std::string_view text, ImportKind kind, const engine::NumberMarks& marks);

}  // namespace tallivo::tapefile
