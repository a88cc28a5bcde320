#include "ui/edit/edit_refusal_note.h"

namespace tallivo::ui {

QString EditRefusalNote(const tape::EditRefusal& refusal) {
    switch (refusal.fault) {
        case tape::EditFault::kNoSuchLine:
            return QStringLiteral("Select a line of the tape first");
        case tape::EditFault::kRestoredLine:
            return QStringLiteral("A line from an earlier run cannot be changed");
        case tape::EditFault::kComputedLine:
            return QStringLiteral(
                "The calculator worked out this line: change the amounts above it");
        case tape::EditFault::kNotAddOrSubtract:
            return QStringLiteral("Only a + or − line can change its sign");
        case tape::EditFault::kNotAnItemKey:
            return QStringLiteral("An item goes in with +, −, ×, ÷ or =");
        case tape::EditFault::kAmount:
            // An empty editor or dialog: "Nothing to paste" would be the clipboard's words.
            if (refusal.amount.fault == PasteFault::kNothing) {
                return QStringLiteral("Type an amount");
            }
            return QString::fromStdString(PasteNote(refusal.amount));
    }
    return {};
}

QString NoteRefusalNote(tape::NoteRefusal refusal) {
    switch (refusal) {
        case tape::NoteRefusal::kNoSuchLine:
            return QStringLiteral("Select a line of the tape first");
        case tape::NoteRefusal::kTooLong:
            return QStringLiteral("A note has at most %1 characters").arg(tape::kNoteMaxCharacters);
    }
    return {};
}

}  // namespace tallivo::ui
