/*
 * Puts the reason a correction or a note was refused into a translated sentence and leaves showing
 * it to the caller. Faults of the line have their own texts here, while an amount that cannot be
 * read gets the wording used for pasting, except when it is empty.
 */
#include "ui/edit/edit_refusal_note.h"

#include <QCoreApplication>

#include "ui/commands/window_commands.h"

namespace tallivo::ui {

QString EditRefusalNote(const tape::EditRefusal& refusal) {
    // Without a default label, a compiler can warn when a new fault has no text. A value outside
    // the enum falls through to the empty string at the end.
    switch (refusal.fault) {
        case tape::EditFault::kNoSuchLine:
            return QCoreApplication::translate("Correction", "Select a line of the tape first");
        case tape::EditFault::kRestoredLine:
            return QCoreApplication::translate("Correction",
                                               "A line from an earlier run cannot be changed");
        case tape::EditFault::kComputedLine:
            return QCoreApplication::translate(
                "Correction", "The calculator worked out this line: change the amounts above it");
        case tape::EditFault::kNotAddOrSubtract:
            return QCoreApplication::translate("Correction",
                                               "Only a + or − line can change its sign");
        case tape::EditFault::kNotAnItemKey:
            return QCoreApplication::translate("Correction",
                                               "An item goes in with +, −, ×, ÷ or =");
        case tape::EditFault::kAmount:
            // An empty editor or dialog: "Nothing to paste" would be the clipboard's words.
            if (refusal.amount.fault == engine::PasteFault::kNothing) {
                return QCoreApplication::translate("Correction", "Type an amount");
            }
            return PasteNoteText(refusal.amount);
    }
    return {};
}

QString NoteRefusalNote(tape::NoteRefusal refusal) {
    switch (refusal) {
        case tape::NoteRefusal::kNoSuchLine:
            return QCoreApplication::translate("Correction", "Select a line of the tape first");
        case tape::NoteRefusal::kTooLong:
            // The number is filled in after translation, so a translation can place %1 where its
            // grammar needs it.
            return QCoreApplication::translate("Correction", "A note has at most %1 characters")
                .arg(tape::kNoteMaxCharacters);
    }
    return {};
}

}  // namespace tallivo::ui
