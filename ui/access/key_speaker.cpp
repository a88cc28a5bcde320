#include "ui/access/key_speaker.h"

#include <QAccessible>
#include <QCoreApplication>
#include <string_view>
#include <vector>

#include "ui/access/spoken_status.h"
#include "ui/face/face_controls.h"
#include "ui/face/panel_label.h"
#include "ui/tape/tape_view.h"

namespace tallivo::ui {
namespace {

std::string Translated(const std::string& english) {
    return QCoreApplication::translate("Speech", english.c_str()).toStdString();
}

// The reader's own words in the user's language (the speech layer holds them in English).
speech::Vocabulary TranslatedVocabulary() {
    const speech::Vocabulary english;
    return {Translated(english.tapeCleared), Translated(english.blank), Translated(english.memory),
            Translated(english.memoryCleared), Translated(english.total)};
}

}  // namespace

KeySpeaker::KeySpeaker(const FaceControls& controls, SpokenStatus& status)
    : controls_(controls), status_(status), words_(TranslatedVocabulary()) {}

speech::PanelView KeySpeaker::View() const {
    return {controls_.display->text().toStdString(), !controls_.memoryIndicator->text().isEmpty(),
            controls_.tape->Count()};
}

void KeySpeaker::Begin(CharCode typed) {
    begun_ = QAccessible::isActive();
    if (begun_) {
        before_ = View();
        typed_ = typed;
    }
}

void KeySpeaker::End() {
    if (!begun_) {
        return;
    }
    begun_ = false;
    const speech::PanelView after = View();
    std::vector<std::string> written;
    for (TapeIndex row = std::min(before_.tapeLines, after.tapeLines); row < after.tapeLines;
         ++row) {
        written.push_back(controls_.tape->Line(row).toStdString());
    }
    status_.Say(QString::fromStdString(words_.For(before_, after, written, typed_)));
}

void KeySpeaker::Pasted() {
    if (QAccessible::isActive()) {
        status_.Say(QString::fromStdString(words_.ForPaste(View().entry)));
    }
}

void KeySpeaker::Corrected(std::optional<TapeIndex> editedRow) {
    if (QAccessible::isActive()) {
        status_.Say(QString::fromStdString(CorrectionWords(editedRow)));
    }
}

std::string KeySpeaker::CorrectionWords(std::optional<TapeIndex> editedRow) {
    const TapeView& tape = *controls_.tape;
    const auto line = [&tape](TapeIndex row) { return tape.Utf8Line(row); };
    std::optional<std::string_view> edited;
    if (editedRow && *editedRow >= 0 && *editedRow < tape.Count()) {
        edited = line(*editedRow);
    }
    std::optional<std::string_view> total;
    const auto kind = [&tape](TapeIndex row) { return tape.Kind(row); };
    if (const std::optional<TapeIndex> row = speech::LastTotalLine(tape.Count(), kind)) {
        total = line(*row);
    }
    return words_.ForCorrection(edited, total, controls_.display->text().toStdString());
}

}  // namespace tallivo::ui
