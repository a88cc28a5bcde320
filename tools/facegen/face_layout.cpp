#include "face_layout.h"

namespace facegen {
namespace {

// The keypad is a grid of caps 38 x 31 pixels. The click targets wander by a few pixels from
// row to row (the camera looked down at the keypad), so each column and row is placed to hold
// every target in it; the 0 key's target sticks out of its cap by one pixel on the left.
constexpr qreal kCapWidth = 38;
constexpr qreal kCapHeight = 31;
constexpr qreal kColumnLeft[] = {95, 153, 199, 245, 305, 352};
constexpr qreal kRowTop[] = {397, 432, 467, 502};

QRectF gridCap(int column, int row, int rowSpan = 1) {
    const qreal bottom = kRowTop[row + rowSpan - 1] + kCapHeight;
    return QRectF(kColumnLeft[column], kRowTop[row], kCapWidth, bottom - kRowTop[row]);
}

using tallivo::layout::ControlKind;
using tallivo::layout::ControlRow;

// The key's number, with the window's own caption where it draws one; the panel's names.
QString outlineLabel(const ControlRow& control) {
    switch (control.kind) {
        case ControlKind::kKey: {
            const QString number = QString::number(control.index);
            return control.text.empty()
                       ? number
                       : number + " " +
                             QString::fromUtf8(control.text.data(),
                                               static_cast<qsizetype>(control.text.size()));
        }
        case ControlKind::kTape:
            return "tape";
        case ControlKind::kDisplay:
            return "display";
        case ControlKind::kOperatorIndicator:
            return "opr";
        case ControlKind::kMemoryIndicator:
            return "mem";
        case ControlKind::kDecimalOption:
        case ControlKind::kDecimalLabel:
            return {};
    }
    return {};
}

}  // namespace

const std::vector<FaceKey>& faceKeys() {
    using enum KeyTone;
    using enum KeySymbol;
    static const std::vector<FaceKey> keys = {
        {0, gridCap(1, 3), Digit, Text, "0"},
        {1, gridCap(1, 2), Digit, Text, "1"},
        {2, gridCap(2, 2), Digit, Text, "2"},
        {3, gridCap(3, 2), Digit, Text, "3"},
        {4, gridCap(1, 1), Digit, Text, "4"},
        {5, gridCap(2, 1), Digit, Text, "5"},
        {6, gridCap(3, 1), Digit, Text, "6"},
        {7, gridCap(1, 0), Digit, Text, "7"},
        {8, gridCap(2, 0), Digit, Text, "8"},
        {9, gridCap(3, 0), Digit, Text, "9"},
        {10, gridCap(2, 3), Digit, Text, "00"},
        {11, gridCap(3, 3), Digit, Point, ""},
        {12, gridCap(0, 3), Yellow, Text, "CE"},
        {13, gridCap(0, 2), Blue, Text, QString(QChar(0x00D7))},
        {14, gridCap(0, 1), Blue, Text, "="},
        {15, gridCap(0, 0), Blue, Text, QString(QChar(0x00F7))},
        {16, QRectF(95, 374, kCapWidth, 20), Yellow, Text, "ON/C"},
        {17, gridCap(4, 2, 2), Operator, Text, "+"},
        {18, gridCap(4, 1), Operator, Text, QString(QChar(0x2212))},
        {19, gridCap(4, 0), Operator, Text, "%"},
        {20, gridCap(5, 3), Memory, Text, "*"},
        {21, gridCap(5, 2), Memory, Diamond, ""},
        {22, gridCap(5, 1), Memory, Text, "M+"},
        {23, gridCap(5, 0), Memory, Text, QString("M") + QChar(0x2212)},
        {26, QRectF(100, 208.5, 42, 20), Feed, FeedArrow, ""},
    };
    return keys;
}

std::optional<QRect> keyTarget(int number) {
    const std::optional<tallivo::layout::Rect> target = tallivo::layout::KeyTarget(number);
    if (!target) {
        return std::nullopt;
    }
    return QRect(target->x, target->y, target->width, target->height);
}

std::vector<int> keysOutsideTheirCaps() {
    constexpr qreal kSlack = 3;
    std::vector<int> outside;
    for (const FaceKey& key : faceKeys()) {
        const std::optional<QRect> target = keyTarget(key.number);
        if (!target ||
            !key.cap.adjusted(-kSlack, -kSlack, kSlack, kSlack).contains(QRectF(*target))) {
            outside.push_back(key.number);
        }
    }
    return outside;
}

const std::vector<WindowControl>& windowControls() {
    static const std::vector<WindowControl> controls = [] {
        std::vector<WindowControl> all;
        for (const ControlRow& control : tallivo::layout::ControlTable()) {
            const tallivo::layout::Rect pixels = tallivo::layout::FacePixels(control);
            all.push_back({outlineLabel(control),
                           QRect(pixels.x, pixels.y, pixels.width, pixels.height),
                           control.kind == ControlKind::kKey});
        }
        return all;
    }();
    return controls;
}

}  // namespace facegen
