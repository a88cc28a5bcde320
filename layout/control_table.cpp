/*
 * Holds the calculator's face as one constant table: a row for each key, selector button, label,
 * indicator, the tape and the display, with its place in twips, texts and look. Small constexpr
 * helpers fill in what rows of one sort share, and the table is built from them at compile time,
 * so it can be read at any moment and needs no set-up call. Callers either walk all rows through
 * the span or look one up by kind and index; the lookup of a key's target builds on that search
 * and then converts the rectangle.
 */
#include "layout/control_table.h"

#include <array>

#include "translations/source_text.h"

namespace tallivo::layout {
namespace {

// Every member at its default; keys without a look of their own and the selector's labels use it.
constexpr ControlLook kPlain{};
// A light dot in a dark hole with a light rim, on the dark square of the selector's strip,
// and a light blue ring around the hole for the focus.
constexpr ControlLook kSelectorButton{.opaque = true,
                                      .background = MakeRgb(64, 64, 64),
                                      .mark = MakeRgb(240, 240, 240),
                                      .markGround = MakeRgb(28, 28, 28),
                                      .outline = MakeRgb(150, 150, 150),
                                      .focus = MakeRgb(110, 180, 255)};
// Paper: black lines on white, the selected line a pale tint with a blue bar at its left
// end, and a blue frame around the paper while it has the focus.
constexpr ControlLook kTapeLook{.opaque = true,
                                .mark = MakeRgb(21, 101, 192),
                                .markGround = MakeRgb(228, 236, 246),
                                .focus = MakeRgb(21, 101, 192)};
// Shared by the memory and operator indicators, so a change here alters both. Members not named in
// these looks keep their defaults, and the named ones must stand in the order ControlLook declares
// them.
constexpr ControlLook kIndicator{
    .family = kFaceFontFamily, .pointSize = 12.0, .alignment = TextAlignment::kCentre};
// For MC and MR, which carry their own text on an opaque grey ground.
constexpr ControlLook kMemoryKey{.family = kFaceFontFamily,
                                 .pointSize = 9.75,
                                 .bold = true,
                                 .alignment = TextAlignment::kCentre,
                                 .opaque = true,
                                 .background = MakeRgb(128, 128, 128),
                                 .foreground = MakeRgb(224, 224, 224)};
// No ground or alignment is set here, so the ">" takes the defaults for both.
constexpr ControlLook kBackspaceKey{.family = kFaceFontFamily, .pointSize = 13.5, .bold = true};
// Right-aligned, so the last digit of an entry stays at the right edge while the number grows to
// the left.
constexpr ControlLook kDisplayLook{
    .family = kFaceFontFamily, .pointSize = 18.0, .alignment = TextAlignment::kRight};

// The arguments are not in the order of the row's members: the text comes after the tooltip and
// the accessible name here, but before them in the row. It stands late so that the many keys
// without text can leave it and the look out. Swapped strings would still compile, as all three
// are string views.
constexpr ControlRow Key(int n, Rect twips, std::string_view tooltip,
                         std::string_view accessibleName, std::string_view text = {},
                         ControlLook look = kPlain) {
    return {"lblKey", n, ControlKind::kKey, twips, text, tooltip, accessibleName, look};
}

// n is the decimal setting the button stands for, 0 to 3 for Fixed and 4 for Float. The buttons
// are 210 wide and their left edges are 210 apart (1350 + 210 * n), so they join into one strip
// without gaps. They all share the text "Option1"; the index, tooltip and accessible name tell
// them apart.
constexpr ControlRow Option(int n, int left, std::string_view tooltip, std::string_view name) {
    return {"optDP",
            n,
            ControlKind::kDecimalOption,
            Rect{left, 4575, 210, 225},
            "Option1",
            tooltip,
            name,
            kSelectorButton};
}

// Each label is centred under the button with the same n: button 2 spans 1770 to 1980 and label 2
// spans 1830 to 1920, both with their middle at 1875. Moving a button therefore means moving its
// label by the same amount. The top, 4860, leaves 60 twips below the buttons, which end at 4800.
constexpr ControlRow OptionLabel(int n, int left, std::string_view text, std::string_view tooltip,
                                 std::string_view name) {
    return {"lblDP", n,     ControlKind::kDecimalLabel, Rect{left, 4860, 90, 195}, text, tooltip,
            name,    kPlain};
}

// The array's length is deduced, so a new row needs no count, but each element must be a
// ControlRow. Rows are not sorted by index (key 27 follows 24, and key 0 comes last), so a
// position in the table says nothing about the key number. Controls that exist once have index -1.
// Rectangles are left, top, width and height, set key by key and not on a strict grid: 7, 4 and 1
// start at 2355, but 0 at 2280.
constexpr std::array kTable{
    Option(4, 2190, TALLIVO_TEXT("Face", " Float "), TALLIVO_TEXT("Face", "Float")),
    Option(3, 1980, TALLIVO_TEXT("Face", " Fixed 3 "), TALLIVO_TEXT("Face", "Fixed 3")),
    Option(2, 1770, TALLIVO_TEXT("Face", " Fixed 2 "), TALLIVO_TEXT("Face", "Fixed 2")),
    Option(1, 1560, TALLIVO_TEXT("Face", " Fixed 1 "), TALLIVO_TEXT("Face", "Fixed 1")),
    Option(0, 1350, TALLIVO_TEXT("Face", " Fixed 0 "), TALLIVO_TEXT("Face", "Fixed 0")),
    ControlRow{"lstOut",
               -1,
               ControlKind::kTape,
               Rect{2475, 120, 2250, 2760},
               {},
               {},
               TALLIVO_TEXT("Face", "Tape"),
               kTapeLook},
    OptionLabel(4, 2250, "F", TALLIVO_TEXT("Face", " Float "), TALLIVO_TEXT("Face", "Float")),
    OptionLabel(3, 2040, "3", TALLIVO_TEXT("Face", " Fixed 3 "), TALLIVO_TEXT("Face", "Fixed 3")),
    OptionLabel(2, 1830, "2", TALLIVO_TEXT("Face", " Fixed 2 "), TALLIVO_TEXT("Face", "Fixed 2")),
    OptionLabel(1, 1620, "1", TALLIVO_TEXT("Face", " Fixed 1 "), TALLIVO_TEXT("Face", "Fixed 1")),
    OptionLabel(0, 1410, "0", TALLIVO_TEXT("Face", " Fixed 0 "), TALLIVO_TEXT("Face", "Fixed 0")),
    ControlRow{"lblMem",
               -1,
               ControlKind::kMemoryIndicator,
               Rect{1635, 3990, 225, 300},
               {},
               {},
               TALLIVO_TEXT("Face", "Memory"),
               kIndicator},
    Key(25, Rect{4605, 5505, 495, 255}, TALLIVO_TEXT("Face", " Clear Memory (l) "),
        TALLIVO_TEXT("Face", "Clear Memory"), "MC", kMemoryKey),
    Key(24, Rect{5295, 5500, 495, 255}, TALLIVO_TEXT("Face", " Recall Memory (r)"),
        TALLIVO_TEXT("Face", "Recall Memory"), "MR", kMemoryKey),
    Key(27, Rect{5370, 3945, 195, 360}, TALLIVO_TEXT("Face", " Backspace "),
        TALLIVO_TEXT("Face", "Backspace"), ">", kBackspaceKey),
    ControlRow{"lblOpr",
               -1,
               ControlKind::kOperatorIndicator,
               Rect{2025, 3990, 345, 300},
               {},
               {},
               TALLIVO_TEXT("Face", "Operator"),
               kIndicator},
    Key(26, Rect{1530, 3150, 570, 255}, TALLIVO_TEXT("Face", " Print (p) "),
        TALLIVO_TEXT("Face", "Print")),
    Key(23, Rect{5295, 5970, 495, 420}, TALLIVO_TEXT("Face", " Subtract from Memory (<)  "),
        TALLIVO_TEXT("Face", "Subtract from Memory")),
    Key(22, Rect{5295, 6480, 495, 420}, TALLIVO_TEXT("Face", " Add to Memory (>) "),
        TALLIVO_TEXT("Face", "Add to Memory")),
    Key(21, Rect{5310, 7020, 495, 420}, TALLIVO_TEXT("Face", " Sub Total (s) "),
        TALLIVO_TEXT("Face", "Sub Total")),
    Key(20, Rect{5325, 7530, 495, 420}, TALLIVO_TEXT("Face", " Grand Total (g) "),
        TALLIVO_TEXT("Face", "Grand Total")),
    Key(19, Rect{4605, 5970, 495, 420}, TALLIVO_TEXT("Face", " Percent "),
        TALLIVO_TEXT("Face", "Percent")),
    Key(18, Rect{4605, 6495, 495, 420}, TALLIVO_TEXT("Face", " Subtract "),
        TALLIVO_TEXT("Face", "Subtract")),
    Key(17, Rect{4635, 7020, 495, 960}, TALLIVO_TEXT("Face", " Add "), TALLIVO_TEXT("Face", "Add")),
    Key(16, Rect{1500, 5640, 495, 240}, TALLIVO_TEXT("Face", " Clear All (c) "),
        TALLIVO_TEXT("Face", "Clear All")),
    Key(15, Rect{1485, 5970, 495, 420}, TALLIVO_TEXT("Face", " Divide "),
        TALLIVO_TEXT("Face", "Divide")),
    Key(14, Rect{1440, 6495, 495, 420}, TALLIVO_TEXT("Face", " Equals "),
        TALLIVO_TEXT("Face", "Equals")),
    Key(13, Rect{1455, 7020, 495, 420}, TALLIVO_TEXT("Face", " Times "),
        TALLIVO_TEXT("Face", "Times")),
    Key(12, Rect{1425, 7560, 495, 420}, TALLIVO_TEXT("Face", " Clear Entry (e) "),
        TALLIVO_TEXT("Face", "Clear Entry")),
    Key(11, Rect{3720, 7575, 495, 420}, {}, TALLIVO_TEXT("Face", "Decimal Point")),
    Key(10, Rect{3030, 7575, 495, 420}, {}, "00"),
    Key(9, Rect{3690, 5985, 495, 420}, {}, "9"),
    Key(8, Rect{3045, 5985, 495, 420}, {}, "8"),
    Key(7, Rect{2355, 5985, 495, 420}, {}, "7"),
    Key(6, Rect{3705, 6495, 495, 420}, {}, "6"),
    Key(5, Rect{3015, 6480, 495, 420}, {}, "5"),
    Key(4, Rect{2355, 6495, 495, 420}, {}, "4"),
    Key(3, Rect{3705, 7035, 495, 420}, {}, "3"),
    Key(2, Rect{3030, 7035, 495, 420}, {}, "2"),
    Key(1, Rect{2355, 7035, 495, 420}, {}, "1"),
    ControlRow{"lblOut",
               -1,
               ControlKind::kDisplay,
               Rect{2385, 3885, 2820, 540},
               {},
               {},
               TALLIVO_TEXT("Face", "Display"),
               kDisplayLook},
    Key(0, Rect{2280, 7545, 495, 420}, {}, "0"),
};

}  // namespace

// The span views the static table without copying it, so it stays valid for the whole run, and it
// keeps the table's order.
std::span<const ControlRow> ControlTable() {
    return kTable;
}

// Both parts must match, since an index repeats across kinds: 0 is a key, a selector button and a
// label. The first match wins, so a second row with the same kind and index would never be found.
// A control that exists once is found only with -1; the display with index 0 gives null. The
// pointer leads into the static table and must not be freed.
const ControlRow* FindControl(ControlKind kind, int index) {
    for (const ControlRow& control : kTable) {
        if (control.kind == kind && control.index == index) {
            return &control;
        }
    }
    return nullptr;
}

// Keys run from 0 to 27; any other number, such as 28 or -1, finds no row and gives nullopt.
std::optional<Rect> KeyTarget(int key) {
    const ControlRow* control = FindControl(ControlKind::kKey, key);
    if (control == nullptr) {
        return std::nullopt;
    }
    // The row holds twips, so its rectangle goes through FacePixels before it is handed out.
    return FacePixels(*control);
}

}  // namespace tallivo::layout
