/*
 * Copies a view's lines into a sheet, row by row from the top, with the note empty and the mark
 * false.
 */
#include "ui/tape/view_sheet.h"

#include "ui/tape/tape_view.h"

namespace tallivo::ui {

tapefile::TapeSheet SheetOfView(const TapeView& tape) {
    tapefile::TapeSheet sheet;
    sheet.reserve(static_cast<std::size_t>(tape.Count()));
    for (int row = 0; row < tape.Count(); ++row) {
        sheet.push_back({std::string(tape.Utf8Line(row)), {}, false});
    }
    return sheet;
}

}  // namespace tallivo::ui
