#pragma once

#include <QIcon>
#include <QPixmap>
#include <QRect>
#include <span>

class QPainter;

namespace tallivo::ui {

// The picture of the calculator for a screen of `devicePixelRatio`: the double-size
// picture on dense screens, so it stays sharp, drawn at the same logical size either way.
[[nodiscard]] QPixmap LoadFacePicture(qreal devicePixelRatio);

// The same picture with every key down, each within its press area.
[[nodiscard]] QPixmap LoadPressedFacePicture(qreal devicePixelRatio);

// The face as the window paints it, with the keys that are down.  Each picture is loaded
// for the density it is painted at: the face at the first paint, the picture with the keys
// down when a key first goes down, so it costs nothing before then.  A move to a screen of
// another density loads them again.
class FacePicture {
  public:
    // Paints the face at the painter's origin, then the press area of each key in `down`
    // from the picture with the keys down.
    void Paint(QPainter& painter, qreal devicePixelRatio, std::span<const QRect> down);

  private:
    QPixmap face_;
    QPixmap pressed_;
    qreal faceRatio_ = 0.0;
    qreal pressedRatio_ = 0.0;
};

// The window's icon, in every size that was built in for it.
[[nodiscard]] QIcon LoadWindowIcon();

}  // namespace tallivo::ui
