#pragma once

#include <QImage>
#include <QString>

#include <vector>

namespace facegen {

// Writes greyscale images (QImage::Format_Grayscale8, sides of at most 255 pixels) into one
// Windows icon file, each as a 256-colour bitmap with an all-opaque mask.
bool WriteIco(const QString& path, const std::vector<QImage>& images);

}  // namespace facegen
