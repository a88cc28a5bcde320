/*
 * Walks the tape once from the first row, so a line's index in the sheet is its row; a missing
 * note becomes an empty string.
 */
#include "tape/sheet_of_tape.h"

#include "tape/tape_model.h"

namespace tallivo::tape {

tapefile::TapeSheet SheetOf(const TapeModel& tape) {
    tapefile::TapeSheet sheet;
    sheet.reserve(static_cast<std::size_t>(tape.Size()));
    for (engine::TapeIndex row = 0; row < tape.Size(); ++row) {
        const std::string* note = tape.Note(row);
        sheet.push_back({tape.Text(row), note != nullptr ? *note : std::string(),
                         tape.Mark(row) != nullptr, tape.Kind(row)});
    }
    return sheet;
}

}  // namespace tallivo::tape
