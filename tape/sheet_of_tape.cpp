#include "tape/sheet_of_tape.h"

#include "tape/tape_model.h"

namespace tallivo::tape {

tapefile::TapeSheet SheetOf(const TapeModel& tape) {
    tapefile::TapeSheet sheet;
    sheet.reserve(static_cast<std::size_t>(tape.size()));
    for (engine::TapeIndex row = 0; row < tape.size(); ++row) {
        const std::string* note = tape.note(row);
        sheet.push_back({tape.text(row), note != nullptr ? *note : std::string(),
                         tape.mark(row) != nullptr, tape.kind(row)});
    }
    return sheet;
}

}  // namespace tallivo::tape
