#pragma once

#include <QImage>

#include <span>
#include <string>
#include <vector>

#include "face_places.h"

namespace tallivo::assets::test {

// A key target that the picture does not show a key under.
struct KeyMismatch {
    int key;
    std::string what;
};

// The targets of `targets` that do not lie on a key of `face`, a face picture at `density`
// device pixels per face pixel.  A target lies on its key when a key shows under the middle
// of it and no bare face shows anywhere in it but a rim of 3 pixels: the generator allows a
// target to stick out of its key by that much, and a user cannot tell it from a miss.
std::vector<KeyMismatch> TargetsOffTheirKeys(const QImage& face, int density,
                                             std::span<const KeyTargetRect> targets);

// Whether `pixel` has the tint of the bare face, lit or in a shadow.
bool IsBareFace(QRgb pixel);

}  // namespace tallivo::assets::test
