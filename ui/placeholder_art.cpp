// Draws stand-ins for the face picture and the icon, for builds made before the real
// pictures are in assets/.  The stand-in face outlines every control of the control table,
// so the window can be worked and checked without the photograph.
//
// Usage: tallivo_placeholder_art OUTPUT_DIR [ICON_SIZE...]

#include <QDir>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <string>

#include "ui/control_table.h"

namespace {

using tallivo::ui::ControlTable;
using tallivo::ui::PixelRect;

QImage DrawFace(int scale) {
    QImage face(477 * scale, 595 * scale, QImage::Format_RGB32);
    face.fill(QColor(244, 240, 228));
    QPainter painter(&face);
    painter.scale(scale, scale);
    painter.fillRect(QRect(90, 230, 302, 92), QColor(40, 40, 40));
    painter.fillRect(QRect(132, 258, 217, 38), QColor(170, 190, 160));
    painter.setPen(QColor(120, 120, 120));
    for (const auto& spec : ControlTable()) {
        if (spec.kind == tallivo::ui::ControlKind::kKey && !spec.look.opaque) {
            painter.setBrush(QColor(205, 205, 200));
            painter.drawRoundedRect(PixelRect(spec).adjusted(0, 0, -1, -1), 3, 3);
        }
    }
    return face;
}

QImage DrawIcon(int size) {
    QImage icon(size, size, QImage::Format_ARGB32);
    icon.fill(Qt::black);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(200, 200, 200));
    painter.setPen(Qt::NoPen);
    const double cell = size / 3.0;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            painter.drawRoundedRect(
                QRectF(column * cell + cell * 0.1, row * cell + cell * 0.1, cell * 0.8, cell * 0.8),
                cell * 0.15, cell * 0.15);
        }
    }
    return icon;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 2) {
        std::fputs("usage: tallivo_placeholder_art OUTPUT_DIR [ICON_SIZE...]\n", stderr);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.mkpath(QStringLiteral("icons"))) {
        return 1;
    }
    bool saved = DrawFace(1).save(out.filePath(QStringLiteral("face.png"))) &&
                 DrawFace(2).save(out.filePath(QStringLiteral("face@2x.png")));
    for (int arg = 2; arg < argc; ++arg) {
        const int size = std::stoi(argv[arg]);
        saved = saved &&
                DrawIcon(size).save(out.filePath(QStringLiteral("icons/tallivo-%1.png").arg(size)));
    }
    return saved ? 0 : 1;
}
