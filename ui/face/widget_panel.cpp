/*
 * Carries out the calculator's panel calls on the face's widgets, turning UTF-8 text into QString
 * for the labels and back for ReadEntry. It stores no text of its own: the display's label holds
 * the entry, and the tape view holds the lines and the selection.
 */
#include "ui/face/widget_panel.h"

#include "ui/face/face_controls.h"
#include "ui/face/panel_label.h"
#include "ui/look/qt_text.h"
#include "ui/tape/tape_view.h"

namespace tallivo::ui {

// Dereferences the four pointers, so the controls must have been built before.
WidgetPanel::WidgetPanel(const FaceControls& controls)
    : display_(*controls.display),
      operatorIndicator_(*controls.operatorIndicator),
      memoryIndicator_(*controls.memoryIndicator),
      tape_(*controls.tape) {}

// Returns the full entry even when the label paints it with its start elided.
std::string WidgetPanel::ReadEntry() const {
    return display_.text().toStdString();
}

void WidgetPanel::WriteEntry(std::string_view text) {
    display_.Write(ToQString(text));
}

void WidgetPanel::WriteOperator(std::string_view text) {
    operatorIndicator_.Write(ToQString(text));
}

void WidgetPanel::WriteMemoryIndicator(std::string_view text) {
    memoryIndicator_.Write(ToQString(text));
}

void WidgetPanel::WriteMemoryTooltip(std::string_view text) {
    memoryIndicator_.setToolTip(ToQString(text));
}

void WidgetPanel::AppendTapeLine(std::string_view text) {
    tape_.Append(text);
}

void WidgetPanel::ClearTape() {
    tape_.Clear();
}

TapeIndex WidgetPanel::CountTapeLines() const {
    return tape_.Count();
}

void WidgetPanel::SelectTapeLine(TapeIndex index) {
    tape_.Select(index);
}

// A negative selection means that no line is selected and gives an empty string; testing it first
// keeps Utf8Line from being asked for a negative index.
std::string WidgetPanel::ReadSelectedTapeLine() const {
    return tape_.Selected() < 0 ? std::string() : std::string(tape_.Utf8Line(tape_.Selected()));
}

}  // namespace tallivo::ui
