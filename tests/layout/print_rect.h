#pragma once

#include <ostream>

#include "layout/face_geometry.h"

namespace tallivo::layout::test {

// Lets a failed comparison show the rectangle rather than its bytes.
inline void PrintTo(const Rect& rect, std::ostream* out) {
    *out << "{" << rect.x << ", " << rect.y << ", " << rect.width << " x " << rect.height << "}";
}

}  // namespace tallivo::layout::test
