/*
 * Turns the text of an import into items, each an amount with a note, or into a refusal that says
 * what stopped it. ImportAmounts drops a byte order mark and picks one of three ways: plain text
 * as one column, a CSV with Tallivo's own header row by row, or another CSV by finding a column of
 * amounts. Nothing is imported in part: the first refusal is returned in place of the items
 * gathered so far. Notes come only from Tallivo's own CSV.
 */
#include "tapefile/amount_import.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/amount_column.h"

namespace tallivo::tapefile {
namespace {

using Imported = std::variant<std::vector<ImportedItem>, ImportRefusal>;
using Reading = std::variant<engine::PastedAmount, engine::PasteRefusal>;

constexpr std::string_view kOwnHeader[] = {"Operation", "Amount", "Note"};

ImportRefusal BrokenCsv(const CsvRefusal& refusal) {
    return ImportRefusal{ImportFault::kBrokenCsv, refusal.line, {}, refusal.fault};
}

ImportRefusal TooMany(std::size_t line) {
    return ImportRefusal{ImportFault::kTooManyAmounts, line, {}, {}};
}

// The match is exact in number, order and spelling of the fields; a header with a fourth column is
// read as another program's CSV.
bool IsOwnHeader(const CsvRecord& record) {
    return std::equal(record.fields.begin(), record.fields.end(), std::begin(kOwnHeader),
                      std::end(kOwnHeader));
}

// Blank means that each field reads as nothing at all, so a record with no fields is blank too,
// while one with a word in it is not.
bool IsBlank(const CsvRecord& record, const engine::NumberMarks& marks) {
    return std::all_of(record.fields.begin(), record.fields.end(), [&](const std::string& field) {
        const Reading read = engine::ReadColumnAmount(field, marks);
        const auto* refusal = std::get_if<engine::PasteRefusal>(&read);
        return refusal != nullptr && refusal->fault == engine::PasteFault::kNothing;
    });
}

// Value and entry text change together, so they keep the same sign: "5" becomes "-5" and "-5"
// becomes "5". Zero comes back untouched, which avoids a negative zero and an entry of "-0".
engine::PastedAmount Negated(engine::PastedAmount amount) {
    if (amount.value == 0.0) {
        return amount;
    }
    amount.value = -amount.value;
    if (amount.entry.starts_with('-')) {
        amount.entry.erase(0, 1);
    } else {
        amount.entry.insert(0, 1, '-');
    }
    return amount;
}

Imported FromColumn(std::string_view text, const engine::NumberMarks& marks) {
    std::variant<std::vector<engine::PastedAmount>, engine::ColumnRefusal> column =
        engine::ReadAmountColumn(text, marks);
    if (auto* refusal = std::get_if<engine::ColumnRefusal>(&column)) {
        switch (refusal->fault) {
            case engine::ColumnFault::kNoAmount:
                // A refusal left at its defaults is the answer for no amounts, here and in both
                // CSV readers.
                return ImportRefusal{};
            case engine::ColumnFault::kNotAnAmount:
                return ImportRefusal{
                    ImportFault::kNotAnAmount, refusal->line, std::move(refusal->amount), {}};
            case engine::ColumnFault::kTooMany:
                return TooMany(refusal->line);
        }
    }
    std::vector<ImportedItem> items;
    for (engine::PastedAmount& amount : std::get<std::vector<engine::PastedAmount>>(column)) {
        items.push_back(ImportedItem{std::move(amount), {}});
    }
    return items;
}

// Tallivo's own CSV, its header read: each + and - row an item, its sign the row's.
Imported FromOwnCsv(CsvReader& reader) {
    std::vector<ImportedItem> items;
    for (;;) {
        std::variant<CsvRecord, CsvEnd, CsvRefusal> next = reader.Next();
        if (const auto* refusal = std::get_if<CsvRefusal>(&next)) {
            return BrokenCsv(*refusal);
        }
        auto* record = std::get_if<CsvRecord>(&next);
        if (record == nullptr) {
            break;
        }
        std::vector<std::string>& fields = record->fields;
        // Rows of other operations are passed over before their amount is read, so whatever they
        // hold cannot refuse the import.
        if (fields.empty() || (fields[0] != "+" && fields[0] != "-")) {
            continue;
        }
        // The default marks are used, not the caller's, so this format reads the same whatever
        // marks the caller has. A missing amount field is read as empty text.
        Reading read = engine::ReadColumnAmount(fields.size() > 1 ? fields[1] : std::string(),
                                                engine::NumberMarks{});
        if (auto* refusal = std::get_if<engine::PasteRefusal>(&read)) {
            // An empty amount would otherwise be reported as nothing there; in a + or - row it
            // counts as not a number.
            refusal->fault = engine::PasteFault::kNotANumber;
            return ImportRefusal{ImportFault::kNotAnAmount, record->line, std::move(*refusal), {}};
        }
        // Tested before the item is added, so exactly kMaxColumnAmounts items pass and the next
        // one is refused at its own line.
        if (items.size() == engine::kMaxColumnAmounts) {
            return TooMany(record->line);
        }
        engine::PastedAmount amount = std::move(std::get<engine::PastedAmount>(read));
        // The row's sign applies on top of the amount's: a - row with "-5" gives 5.
        items.push_back(ImportedItem{fields[0] == "-" ? Negated(std::move(amount)) : amount,
                                     fields.size() > 2 ? std::move(fields[2]) : std::string()});
    }
    if (items.empty()) {
        return ImportRefusal{};
    }
    return items;
}

// How one column of a CSV reads, record by record.
struct ColumnCheck {
    bool alive = true;
    std::size_t amounts = 0;
    std::size_t failedAt = 0;  // the line it failed on
    engine::PasteRefusal failure;
};

// The first column with an amount in every non-blank record but a header, and its amounts.
Imported FromCsvColumn(std::string_view text, const engine::NumberMarks& marks) {
    std::vector<ColumnCheck> columns;
    bool first = true;
    std::size_t records = 0;
    CsvReader reader(text);
    for (;;) {
        std::variant<CsvRecord, CsvEnd, CsvRefusal> next = reader.Next();
        if (const auto* refusal = std::get_if<CsvRefusal>(&next)) {
            return BrokenCsv(*refusal);
        }
        const auto* record = std::get_if<CsvRecord>(&next);
        if (record == nullptr) {
            break;
        }
        if (IsBlank(*record, marks)) {
            continue;
        }
        // A header and the most amounts: any more, and no column can be taken.
        if (++records > engine::kMaxColumnAmounts + 1) {
            return TooMany(record->line);
        }
        // The first non-blank record fixes how many columns are tried. Extra fields in later
        // records are ignored, and a field missing from a shorter one reads as empty and rules its
        // column out.
        if (first) {
            columns.resize(record->fields.size());
        }
        for (std::size_t c = 0; c < columns.size(); ++c) {
            ColumnCheck& column = columns[c];
            if (!column.alive) {
                continue;
            }
            Reading read = engine::ReadColumnAmount(
                c < record->fields.size() ? record->fields[c] : std::string(), marks);
            if (std::holds_alternative<engine::PastedAmount>(read)) {
                ++column.amounts;
            } else if (!first) {
                column.alive = false;
                column.failedAt = record->line;
                column.failure = std::move(std::get<engine::PasteRefusal>(read));
                column.failure.fault = engine::PasteFault::kNotANumber;
            }
        }
        first = false;
    }
    // The leftmost such column wins. Requiring an amount keeps out the columns of a text that
    // holds nothing but a header.
    const auto taken = std::find_if(columns.begin(), columns.end(),
                                    [](const ColumnCheck& c) { return c.alive && c.amounts > 0; });
    if (taken == columns.end()) {
        const auto furthest = std::max_element(
            columns.begin(), columns.end(),
            [](const ColumnCheck& a, const ColumnCheck& b) { return a.failedAt < b.failedAt; });
        if (furthest == columns.end() || furthest->failedAt == 0) {
            return ImportRefusal{};
        }
        return ImportRefusal{
            ImportFault::kNotAnAmount, furthest->failedAt, std::move(furthest->failure), {}};
    }
    // Read once already: in this column, only a header is not an amount.
    const auto index = static_cast<std::size_t>(taken - columns.begin());
    std::vector<ImportedItem> items;
    items.reserve(taken->amounts);
    CsvReader again(text);
    for (;;) {
        std::variant<CsvRecord, CsvEnd, CsvRefusal> next = again.Next();
        const auto* record = std::get_if<CsvRecord>(&next);
        // The end of the text is the only other outcome here, as the first pass would already have
        // returned a broken CSV.
        if (record == nullptr) {
            break;
        }
        if (IsBlank(*record, marks) || index >= record->fields.size()) {
            continue;
        }
        Reading read = engine::ReadColumnAmount(record->fields[index], marks);
        if (auto* amount = std::get_if<engine::PastedAmount>(&read)) {
            items.push_back(ImportedItem{std::move(*amount), {}});
        }
    }
    return items;
}

}  // namespace

Imported ImportAmounts(std::string_view text, ImportKind kind, const engine::NumberMarks& marks) {
    // Must come before the header is compared, since a mark left on the first field would keep it
    // from matching.
    text = engine::WithoutByteOrderMark(text);
    if (kind == ImportKind::kText) {
        return FromColumn(text, marks);
    }
    CsvReader reader(text);
    std::variant<CsvRecord, CsvEnd, CsvRefusal> first = reader.Next();
    if (const auto* refusal = std::get_if<CsvRefusal>(&first)) {
        return BrokenCsv(*refusal);
    }
    if (const auto* record = std::get_if<CsvRecord>(&first);
        record != nullptr && IsOwnHeader(*record)) {
        // The reader goes on from just after the header.
        return FromOwnCsv(reader);
    }
    // Starts again from the text, because the record read above may already hold amounts. An empty
    // text also ends up here and is refused as having none.
    return FromCsvColumn(text, marks);
}

}  // namespace tallivo::tapefile
