/*
 * Loads the face's pictures and icon from the built-in resources and paints the face. Paint draws
 * the whole face first, then copies the areas of pressed keys over it from a second picture. Each
 * picture remembers the ratio it was loaded for; both start at 0.0, which matches no screen, so
 * the first use loads.
 */
#include "ui/look/face_picture.h"

#include <QDirIterator>
#include <QPainter>

namespace tallivo::ui {
namespace {

// `name` from the face's resources, at double size on dense screens.
QPixmap LoadAtDensity(const QString& name, qreal devicePixelRatio) {
    // Any ratio above 1 takes the double picture: at 1.25 it is still marked 2.0, and the painter
    // scales it down.
    const bool dense = devicePixelRatio > 1.0;
    QPixmap picture(QStringLiteral(":/face/") + name +
                    (dense ? QStringLiteral("@2x.png") : QStringLiteral(".png")));
    picture.setDevicePixelRatio(dense ? 2.0 : 1.0);
    return picture;
}

}  // namespace

QPixmap LoadFacePicture(qreal devicePixelRatio) {
    return LoadAtDensity(QStringLiteral("face"), devicePixelRatio);
}

QPixmap LoadPressedFacePicture(qreal devicePixelRatio) {
    return LoadAtDensity(QStringLiteral("face-pressed"), devicePixelRatio);
}

void FacePicture::Paint(QPainter& painter, qreal devicePixelRatio, std::span<const QRect> down) {
    if (faceRatio_ != devicePixelRatio) {
        face_ = LoadFacePicture(devicePixelRatio);
        faceRatio_ = devicePixelRatio;
    }
    painter.drawPixmap(0, 0, face_);
    if (down.empty()) {
        return;
    }
    if (pressedRatio_ != devicePixelRatio) {
        pressed_ = LoadPressedFacePicture(devicePixelRatio);
        pressedRatio_ = devicePixelRatio;
    }
    const qreal scale = pressed_.devicePixelRatio();
    for (const QRect& area : down) {
        // The source counts picture pixels, the target logical ones: at scale 2 an area at (10,
        // 20) of 30 by 40 is read from (20, 40) as 60 by 80.
        const QRect source(area.topLeft() * scale, area.size() * scale);
        painter.drawPixmap(area.topLeft(), pressed_, source);
    }
}

QIcon LoadWindowIcon() {
    QIcon icon;
    QDirIterator sizes(QStringLiteral(":/icons"), QDir::Files);
    while (sizes.hasNext()) {
        icon.addFile(sizes.next());
    }
    return icon;
}

}  // namespace tallivo::ui
