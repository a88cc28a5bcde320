#include "layout/key_caps.h"

#include <cmath>

#include "layout/control_table.h"

namespace tallivo::layout {
namespace {

// The keypad is a grid of caps 38 x 31 pixels.  The click targets wander by a few pixels from
// row to row (the camera looked down at the keypad), so each column and row is placed to hold
// every target in it; the 0 key's target sticks out of its cap by one pixel on the left.
constexpr double kCapWidth = 38;
constexpr double kCapHeight = 31;
constexpr double kColumnLeft[] = {95, 153, 199, 245, 305, 352};
constexpr double kRowTop[] = {397, 432, 467, 502};

constexpr FineRect GridCap(int column, int row, int rowSpan = 1) {
    const double bottom = kRowTop[row + rowSpan - 1] + kCapHeight;
    return {kColumnLeft[column], kRowTop[row], kCapWidth, bottom - kRowTop[row]};
}

struct KeyCapRow {
    int key;
    FineRect cap;
};

constexpr KeyCapRow kCaps[] = {
    {0, GridCap(1, 3)},
    {1, GridCap(1, 2)},
    {2, GridCap(2, 2)},
    {3, GridCap(3, 2)},
    {4, GridCap(1, 1)},
    {5, GridCap(2, 1)},
    {6, GridCap(3, 1)},
    {7, GridCap(1, 0)},
    {8, GridCap(2, 0)},
    {9, GridCap(3, 0)},
    {10, GridCap(2, 3)},
    {11, GridCap(3, 3)},
    {12, GridCap(0, 3)},
    {13, GridCap(0, 2)},
    {14, GridCap(0, 1)},
    {15, GridCap(0, 0)},
    {16, {95, 374, kCapWidth, 20}},
    {17, GridCap(4, 2, 2)},
    {18, GridCap(4, 1)},
    {19, GridCap(4, 0)},
    {20, GridCap(5, 3)},
    {21, GridCap(5, 2)},
    {22, GridCap(5, 1)},
    {23, GridCap(5, 0)},
    {26, {100, 208.5, 42, 20}},
};

// The room around a cap that its shadow takes when the key goes down.  The rows of the keypad
// lie 4 pixels apart and the Clear All key 3 pixels above the first row, so the areas of keys
// one above the other never meet.
constexpr int kShadowLeft = 2;
constexpr int kShadowTop = 1;
constexpr int kShadowRight = 2;
constexpr int kShadowBottom = 2;

}  // namespace

std::optional<FineRect> KeyCap(int key) {
    for (const KeyCapRow& row : kCaps) {
        if (row.key == key) {
            return row.cap;
        }
    }
    return std::nullopt;
}

std::optional<Rect> KeyPressArea(int key) {
    const std::optional<FineRect> cap = KeyCap(key);
    if (!cap) {
        return KeyTarget(key);
    }
    const int left = static_cast<int>(std::floor(cap->x)) - kShadowLeft;
    const int top = static_cast<int>(std::floor(cap->y)) - kShadowTop;
    const int right = static_cast<int>(std::ceil(cap->Right())) + kShadowRight;
    const int bottom = static_cast<int>(std::ceil(cap->Bottom())) + kShadowBottom;
    return Rect{left, top, right - left, bottom - top};
}

}  // namespace tallivo::layout
