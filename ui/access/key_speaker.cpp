#include "ui/access/key_speaker.h"

#include <QAccessible>
#include <QCoreApplication>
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
            Translated(english.memoryCleared)};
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

}  // namespace tallivo::ui
