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

}  // namespace

const std::vector<FaceKey>& faceKeys() {
    using enum KeyTone;
    using enum KeySymbol;
    static const std::vector<FaceKey> keys = {
        {0, {152, 503, 33, 28}, gridCap(1, 3), Digit, Text, "0"},
        {1, {157, 469, 33, 28}, gridCap(1, 2), Digit, Text, "1"},
        {2, {202, 469, 33, 28}, gridCap(2, 2), Digit, Text, "2"},
        {3, {247, 469, 33, 28}, gridCap(3, 2), Digit, Text, "3"},
        {4, {157, 433, 33, 28}, gridCap(1, 1), Digit, Text, "4"},
        {5, {201, 432, 33, 28}, gridCap(2, 1), Digit, Text, "5"},
        {6, {247, 433, 33, 28}, gridCap(3, 1), Digit, Text, "6"},
        {7, {157, 399, 33, 28}, gridCap(1, 0), Digit, Text, "7"},
        {8, {203, 399, 33, 28}, gridCap(2, 0), Digit, Text, "8"},
        {9, {246, 399, 33, 28}, gridCap(3, 0), Digit, Text, "9"},
        {10, {202, 505, 33, 28}, gridCap(2, 3), Digit, Text, "00"},
        {11, {248, 505, 33, 28}, gridCap(3, 3), Digit, Point, ""},
        {12, {95, 504, 33, 28}, gridCap(0, 3), Yellow, Text, "CE"},
        {13, {97, 468, 33, 28}, gridCap(0, 2), Blue, Text, QString(QChar(0x00D7))},
        {14, {96, 433, 33, 28}, gridCap(0, 1), Blue, Text, "="},
        {15, {99, 398, 33, 28}, gridCap(0, 0), Blue, Text, QString(QChar(0x00F7))},
        {16, {100, 376, 33, 16}, QRectF(95, 374, kCapWidth, 20), Yellow, Text, "ON/C"},
        {17, {309, 468, 33, 64}, gridCap(4, 2, 2), Operator, Text, "+"},
        {18, {307, 433, 33, 28}, gridCap(4, 1), Operator, Text, QString(QChar(0x2212))},
        {19, {307, 398, 33, 28}, gridCap(4, 0), Operator, Text, "%"},
        {20, {355, 502, 33, 28}, gridCap(5, 3), Memory, Text, "*"},
        {21, {354, 468, 33, 28}, gridCap(5, 2), Memory, Diamond, ""},
        {22, {353, 432, 33, 28}, gridCap(5, 1), Memory, Text, "M+"},
        {23, {353, 398, 33, 28}, gridCap(5, 0), Memory, Text, QString("M") + QChar(0x2212)},
        {26, {102, 210, 38, 17}, QRectF(100, 208.5, 42, 20), Feed, FeedArrow, ""},
    };
    return keys;
}

std::vector<int> keysOutsideTheirCaps() {
    constexpr qreal kSlack = 3;
    std::vector<int> outside;
    for (const FaceKey& key : faceKeys()) {
        if (!key.cap.adjusted(-kSlack, -kSlack, kSlack, kSlack).contains(QRectF(key.target))) {
            outside.push_back(key.number);
        }
    }
    return outside;
}

const std::vector<WindowControl>& windowControls() {
    static const std::vector<WindowControl> controls = [] {
        std::vector<WindowControl> all;
        for (const FaceKey& key : faceKeys()) {
            all.push_back({QString::number(key.number), key.target, true});
        }
        all.push_back({"24 MR", {353, 367, 33, 17}, true});
        all.push_back({"25 MC", {307, 367, 33, 17}, true});
        all.push_back({"27 >", {358, 263, 13, 24}, true});
        all.push_back({"tape", {165, 8, 150, 184}, false});
        all.push_back({"display", {159, 259, 188, 36}, false});
        all.push_back({"opr", {135, 266, 23, 20}, false});
        all.push_back({"mem", {109, 266, 15, 20}, false});
        for (int n = 0; n < 5; ++n) {
            all.push_back({"", {90 + 14 * n, 305, 14, 15}, false});
            all.push_back({"", {94 + 14 * n, 324, 6, 13}, false});
        }
        return all;
    }();
    return controls;
}

}  // namespace facegen
