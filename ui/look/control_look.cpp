/*
 * Turns a control's look into Qt terms: a font, a palette and whether the background is filled.
 * ApplyLook builds on FaceFont, which supplies the default size.
 */
#include "ui/look/control_look.h"

#include <QPalette>
#include <QString>
#include <QWidget>

#include "ui/look/qt_text.h"

namespace tallivo::ui {

QFont FaceFont(double pointSize, bool bold) {
    QFont font(ToQString(kFaceFontFamily));
    // Where the face's font is missing, the platform picks its sans-serif at the same size.
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(pointSize > 0.0 ? pointSize : kDefaultPointSize);
    font.setBold(bold);
    return font;
}

void ApplyLook(QWidget& widget, const ControlLook& look) {
    // With none of these set, the widget keeps the font it has. The family only triggers the
    // change, since FaceFont uses the face's own family.
    if (!look.family.empty() || look.pointSize > 0.0 || look.bold) {
        widget.setFont(FaceFont(look.pointSize, look.bold));
    }
    QPalette palette = widget.palette();
    // Different kinds of widget draw from different roles, so all three get the colour.
    for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button}) {
        palette.setColor(role, ToQColor(look.background));
    }
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(role, ToQColor(look.foreground));
    }
    widget.setPalette(palette);
    widget.setAutoFillBackground(look.opaque);
}

}  // namespace tallivo::ui
