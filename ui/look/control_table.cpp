/*
 * Converts the layout layer's plain values into Qt's rectangles, colours, alignments and texts.
 * Each function stands alone and keeps no state.
 */
#include "ui/look/control_table.h"

#include <QCoreApplication>
#include <string>

#include "layout/key_caps.h"
#include "ui/look/qt_text.h"

namespace tallivo::ui {

QString FaceText(std::string_view text) {
    if (text.empty()) {
        return {};
    }
    // translate() needs a terminated string, which a string_view does not promise, so the text is
    // copied; the copy lives until the call returns.
    return QCoreApplication::translate("Face", std::string(text).c_str());
}

QRect PixelRect(const ControlRow& control) {
    const layout::Rect pixels = layout::FacePixels(control);
    return {pixels.x, pixels.y, pixels.width, pixels.height};
}

QRect KeyPressRect(int key) {
    const std::optional<layout::Rect> area = layout::KeyPressArea(key);
    return area ? QRect(area->x, area->y, area->width, area->height) : QRect();
}

Qt::Alignment QtAlignment(layout::TextAlignment alignment) {
    switch (alignment) {
        case layout::TextAlignment::kLeft:
            return Qt::AlignLeft;
        case layout::TextAlignment::kCentre:
            return Qt::AlignHCenter;
        case layout::TextAlignment::kRight:
            return Qt::AlignRight;
    }
    // Reached only by a value that no case names.
    return Qt::AlignLeft;
}

QColor ToQColor(layout::Rgb rgb) {
    return {qRed(rgb), qGreen(rgb), qBlue(rgb)};
}

QString ObjectName(const ControlRow& control) {
    // A negative index marks a control outside an array; index 0 still gets its suffix.
    const QString suffix = control.index >= 0 ? QString::number(control.index) : QString();
    return ToQString(control.name) + suffix;
}

}  // namespace tallivo::ui
