/*
 * Loads the face picture and the window icon from the resources built into the program.
 */
#include "ui/face_picture.h"

#include <QDirIterator>

namespace tallivo::ui {

QPixmap LoadFacePicture(qreal devicePixelRatio) {
    const bool dense = devicePixelRatio > 1.0;
    QPixmap face(dense ? QStringLiteral(":/face/face@2x.png") : QStringLiteral(":/face/face.png"));
    // At a ratio of 1.25 the double-size picture is taken and marked 2.0, so its logical size is
    // half its pixel size.
    face.setDevicePixelRatio(dense ? 2.0 : 1.0);
    return face;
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
