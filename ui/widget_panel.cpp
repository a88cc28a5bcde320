/*
 * Passes text between UTF-8 strings and the Qt widgets of a calculator face. Tape lines are
 * written to the model, while the selection lives in the list view, so the view has to be showing
 * that same model for the two to match.
 */
#include "ui/widget_panel.h"

#include <QItemSelectionModel>
#include <QListView>

#include "ui/face_controls.h"
#include "ui/panel_label.h"
#include "ui/tape_model.h"

namespace tallivo::ui {
namespace {

QString ToQString(std::string_view text) {
    // The length is passed explicitly because a string_view need not end in a null character.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

// Keeps references only, so every pointer used here must be non-null and its object must outlive
// the panel.
WidgetPanel::WidgetPanel(const FaceControls& controls)
    : display_(*controls.display),
      operatorIndicator_(*controls.operatorIndicator),
      memoryIndicator_(*controls.memoryIndicator),
      tape_(*controls.tape),
      tapeModel_(*controls.tapeModel) {}

std::string WidgetPanel::ReadEntry() const {
    return display_.text().toStdString();
}

void WidgetPanel::WriteEntry(std::string_view text) {
    display_.setText(ToQString(text));
}

void WidgetPanel::WriteOperator(std::string_view text) {
    operatorIndicator_.setText(ToQString(text));
}

void WidgetPanel::WriteMemoryIndicator(std::string_view text) {
    memoryIndicator_.setText(ToQString(text));
}

void WidgetPanel::WriteMemoryTooltip(std::string_view text) {
    memoryIndicator_.setToolTip(ToQString(text));
}

void WidgetPanel::AppendTapeLine(std::string_view text) {
    tapeModel_.Append(ToQString(text));
}

void WidgetPanel::ClearTape() {
    tapeModel_.Clear();
}

TapeIndex WidgetPanel::CountTapeLines() const {
    return tapeModel_.rowCount();
}

void WidgetPanel::SelectTapeLine(TapeIndex index) {
    QItemSelectionModel& selection = *tape_.selectionModel();
    const QModelIndex line = tapeModel_.index(index, 0);
    // An index outside the tape, such as -1 or the line count, yields an invalid model index and
    // clears the selection.
    if (!line.isValid()) {
        selection.clear();
        return;
    }
    selection.setCurrentIndex(line, QItemSelectionModel::ClearAndSelect);
    tape_.scrollTo(line);
}

std::string WidgetPanel::ReadSelectedTapeLine() const {
    const QModelIndexList selected = tape_.selectionModel()->selectedIndexes();
    // No selection reads as an empty string, the same result as a selected blank line.
    if (selected.isEmpty()) {
        return {};
    }
    return tapeModel_.Line(selected.first().row()).toStdString();
}

}  // namespace tallivo::ui
