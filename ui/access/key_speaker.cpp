/*
 * Turns changes of the record into words for a screen reader. Heard compares a snapshot of the
 * panel from before the change with one taken now, picks the words by the kind of change and hands
 * them to the spoken status. The new snapshot then becomes the start for the next change.
 */
#include "ui/access/key_speaker.h"

#include <QAccessible>
#include <QCoreApplication>
#include <string_view>
#include <vector>

#include "ui/access/spoken_status.h"
#include "ui/tape/record_controller.h"

namespace tallivo::ui {
namespace {

std::string Translated(const std::string& english) {
    return QCoreApplication::translate("Speech", english.c_str()).toStdString();
}

// The reader's own words in the user's language (the speech layer holds them in English).
speech::Vocabulary TranslatedVocabulary() {
    const speech::Vocabulary english;
    // Filled by position, so the order here must follow the vocabulary's fields.
    return {Translated(english.tapeCleared), Translated(english.blank), Translated(english.memory),
            Translated(english.memoryCleared), Translated(english.total)};
}

}  // namespace

// The words are translated once, here, so the translator must be installed by now. View() reads
// controller_, which has to stay declared ahead of before_.
KeySpeaker::KeySpeaker(const RecordController& controller, SpokenStatus& status)
    : controller_(controller), status_(status), words_(TranslatedVocabulary()), before_(View()) {
    connect(&controller, &RecordController::Changed, this, &KeySpeaker::Heard);
}

speech::PanelView KeySpeaker::View() const {
    const tape::PanelTexts& panel = controller_.Record().Panel();
    return {panel.entry, !panel.memoryText.empty(), controller_.Tape().Size()};
}

void KeySpeaker::Heard(const RecordChange& change) {
    if (change.kind == RecordChange::Kind::kSelection) {
        return;
    }
    const speech::PanelView after = View();
    if (QAccessible::isActive()) {
        std::string words;
        switch (change.kind) {
            case RecordChange::Kind::kKey: {
                std::vector<std::string> written;
                const tape::TapeModel& tape = controller_.Tape();
                // The rows this key added: 5 lines before and 7 now give rows 5 and 6. A tape that
                // has shrunk gives none.
                for (engine::TapeIndex row = std::min(before_.tapeLines, after.tapeLines);
                     row < after.tapeLines; ++row) {
                    written.push_back(tape.Text(row));
                }
                words = words_.For(before_, after, written, change.typed);
                break;
            }
            case RecordChange::Kind::kPaste:
                words = words_.ForPaste(after.entry);
                break;
            case RecordChange::Kind::kAppend:
            case RecordChange::Kind::kCorrection:
            case RecordChange::Kind::kNote:
            case RecordChange::Kind::kUndo:
            case RecordChange::Kind::kRedo:
                words = CorrectionWords(change.editedLine);
                break;
            // These kinds leave the words empty, and Say receives an empty text.
            case RecordChange::Kind::kDecimals:
            case RecordChange::Kind::kStart:
            case RecordChange::Kind::kSelection:
                break;
        }
        status_.Say(QString::fromStdString(words));
    }
    // Kept up to date without a screen reader too; otherwise the first key after one starts would
    // be compared with an old panel and read out old lines.
    before_ = after;
}

std::string KeySpeaker::CorrectionWords(std::optional<engine::TapeIndex> editedRow) {
    const tape::TapeModel& tape = controller_.Tape();
    const auto line = [&tape](engine::TapeIndex row) -> std::string_view { return tape.Text(row); };
    std::optional<std::string_view> edited;
    // A row the tape does not have, such as 4 on a tape of 4 lines, counts as no edited line.
    if (editedRow && *editedRow >= 0 && *editedRow < tape.Size()) {
        edited = line(*editedRow);
    }
    std::optional<std::string_view> total;
    const auto kind = [&tape](engine::TapeIndex row) { return tape.Kind(row); };
    if (const std::optional<engine::TapeIndex> row = speech::LastTotalLine(tape.Size(), kind)) {
        total = line(*row);
    }
    return words_.ForCorrection(edited, total, controller_.Record().Panel().entry);
}

}  // namespace tallivo::ui
