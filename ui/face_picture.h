#pragma once

#include <QIcon>
#include <QPixmap>

namespace tallivo::ui {

// The picture of the calculator for a screen of `devicePixelRatio`: the double-size
// picture on dense screens, so it stays sharp, drawn at the same logical size either way.
[[nodiscard]] QPixmap LoadFacePicture(qreal devicePixelRatio);

// The window's icon, in every size that was built in for it.
[[nodiscard]] QIcon LoadWindowIcon();

}  // namespace tallivo::ui
