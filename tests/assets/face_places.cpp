/*
 * Turns rows of the layout's control table into the Qt rectangles and the colour that the picture
 * tests measure, so that the places tested move with the table. Positions in twips go through
 * CoveredPixels and key targets through FacePixels, and both end in ToQRect.
 */
#include "face_places.h"

#include "layout/control_table.h"

#include <optional>

namespace tallivo::assets::test {
namespace {

using tallivo::layout::ControlKind;
using tallivo::layout::ControlRow;
using tallivo::layout::ControlTable;
using tallivo::layout::CoveredPixels;
using tallivo::layout::Rect;

QRect ToQRect(const Rect& rect) {
    return {rect.x, rect.y, rect.width, rect.height};
}

// Every pixel that the controls of `kind` touch, as one rectangle.
QRect CoveredByAll(ControlKind kind) {
    // Empty until the first match, so that the union grows from a real control and not from a
    // rectangle at the origin.
    std::optional<Rect> all;
    for (const ControlRow& control : ControlTable()) {
        if (control.kind == kind) {
            const Rect covered = CoveredPixels(control.twips);
            all = all ? United(*all, covered) : covered;
        }
    }
    return all ? ToQRect(*all) : QRect();
}

QRect CoveredBy(ControlKind kind, int index = -1) {
    const ControlRow* control = tallivo::layout::FindControl(kind, index);
    return control != nullptr ? ToQRect(CoveredPixels(control->twips)) : QRect();
}

}  // namespace

std::vector<KeyTargetRect> DrawnKeyTargets() {
    std::vector<KeyTargetRect> targets;
    for (const ControlRow& control : ControlTable()) {
        if (control.kind == ControlKind::kKey && control.text.empty()) {
            targets.push_back({control.index, ToQRect(FacePixels(control))});
        }
    }
    return targets;
}

std::vector<PlainArea> PlainAreas() {
    // The decimal labels must stay first: the face test takes areas[0] for the light body.
    return {
        {"body under the decimal labels", CoveredByAll(ControlKind::kDecimalLabel)},
        {"face under the MC key", CoveredBy(ControlKind::kKey, 25)},
        {"face under the MR key", CoveredBy(ControlKind::kKey, 24)},
        {"bezel under the backspace label", CoveredBy(ControlKind::kKey, 27)},
        {"bezel under the memory indicator", CoveredBy(ControlKind::kMemoryIndicator)},
    };
}

QRect OptionButtonSquares() {
    // This is one bounding rectangle, so any gap between the squares counts as part of it.
    return CoveredByAll(ControlKind::kDecimalOption);
}

QColor OptionButtonBackground() {
    const ControlRow* option = tallivo::layout::FindControl(ControlKind::kDecimalOption, 0);
    if (option == nullptr) {
        // An invalid colour equals no real grey, so a test that compares the two fails.
        return {};
    }
    const tallivo::layout::Rgb rgb = option->look.background;
    return {qRed(rgb), qGreen(rgb), qBlue(rgb)};
}

}  // namespace tallivo::assets::test
