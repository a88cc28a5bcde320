#pragma once

#include <optional>

#include "layout/face_geometry.h"

namespace tallivo::layout {

// A rectangle in face pixels whose edges need not lie on whole pixels: where the face
// picture draws something.
struct FineRect {
    double x = 0.0;
    double y = 0.0;
    double width = 0.0;
    double height = 0.0;

    [[nodiscard]] constexpr double Right() const { return x + width; }
    [[nodiscard]] constexpr double Bottom() const { return y + height; }
    [[nodiscard]] constexpr bool operator==(const FineRect&) const = default;
};

// Where the face picture draws key `key`: its cap, skirt included, in face pixels.  None for
// the keys the window draws itself (MR, MC and Backspace, which carry a caption) and for a
// number that is not a key.
[[nodiscard]] std::optional<FineRect> KeyCap(int key);

// The part of the face that changes when key `key` goes down: its cap and the shadow close
// around it, on whole face pixels, sharing no pixel with another key's.  The window repaints
// only this rectangle when the key goes down or comes up.  For a key the window draws itself,
// its click target; none for a number that is not a key.
[[nodiscard]] std::optional<Rect> KeyPressArea(int key);

}  // namespace tallivo::layout
