/*
 * Turns the faults of reading, opening, importing and writing a tape into sentences for the user.
 * File and document faults come with an English text from their own layer, which serves as the key
 * for the translation; the refusals of opening and importing are worded here. Because a key
 * missing from the table would simply stay English, TranslatesEveryDocumentText compares the table
 * with the faults.
 */
#include "ui/document/document_texts.h"

#include <QCoreApplication>
#include <array>
#include <cstring>
#include <string>

#include "engine/amount_column.h"
#include "ui/commands/window_commands.h"

namespace tallivo::ui {
namespace {

// Must equal the context written out in the table: a translation is found by context and English
// text together, and a mismatch would show the English.
constexpr const char* kContext = "Document";

// The document layer's English texts (document_format.h, document_file.h), here so that they
// are found for translation; each is translated by its English text.
constexpr std::array kLayerTexts = {
    QT_TRANSLATE_NOOP("Document", "The file is empty."),
    QT_TRANSLATE_NOOP("Document", "The file is not a saved tape."),
    QT_TRANSLATE_NOOP("Document", "The tape was saved by a newer version of the program."),
    QT_TRANSLATE_NOOP("Document", "A line is not valid UTF-8 text."),
    QT_TRANSLATE_NOOP("Document", "A line holds a control character."),
    QT_TRANSLATE_NOOP("Document", "A line is of no kind a saved tape has."),
    QT_TRANSLATE_NOOP("Document", "A line stands where it cannot."),
    QT_TRANSLATE_NOOP("Document", "A line's values are not written as they must be."),
    QT_TRANSLATE_NOOP("Document", "A line names no key of the calculator."),
    QT_TRANSLATE_NOOP("Document", "A number is out of its range."),
    QT_TRANSLATE_NOOP("Document", "A note is longer than 200 characters."),
    QT_TRANSLATE_NOOP("Document", "A mark, note or selection is repeated or out of order."),
    QT_TRANSLATE_NOOP("Document", "The file holds a second tape's first line."),
    QT_TRANSLATE_NOOP("Document", "The file stops before its end: it was cut short."),
    QT_TRANSLATE_NOOP("Document", "The file goes on after its end."),
    QT_TRANSLATE_NOOP("Document", "The file or its folder does not exist."),
    QT_TRANSLATE_NOOP("Document", "Permission denied."),
    QT_TRANSLATE_NOOP("Document", "The disk is read-only."),
    QT_TRANSLATE_NOOP("Document", "The disk is full."),
    QT_TRANSLATE_NOOP("Document", "It is not a file."),
    QT_TRANSLATE_NOOP("Document", "The file is too large to be a saved tape."),
    QT_TRANSLATE_NOOP("Document", "The file could not be read or written."),
};

QString Translated(std::string_view english) {
    // A string_view need not end in a null character, which translate relies on, hence the copy.
    return QCoreApplication::translate(kContext, std::string(english).c_str());
}

bool Listed(std::string_view english) {
    for (const char* text : kLayerTexts) {
        // Compares the whole text, so a changed full stop in the other layer already counts as
        // missing.
        if (english == text) {
            return true;
        }
    }
    return false;
}

}  // namespace

QString FileErrorText(const document::FileError& error) {
    QString text = Translated(document::FileFaultText(error.fault));
    // Only the catch-all fault adds the system's reason, and only if there is one: an error of EIO
    // appends " (Input/output error)". strerror answers in the locale's encoding, hence
    // fromLocal8Bit.
    if (error.fault == document::FileFault::kOther && error.error != 0) {
        text += QStringLiteral(" (%1)").arg(QString::fromLocal8Bit(std::strerror(error.error)));
    }
    return text;
}

QString DocumentErrorText(const document::DocumentError& error) {
    QString text = Translated(document::FaultText(error.fault));
    if (error.line == 0) {
        return text;
    }
    return QCoreApplication::translate("Document", "Line %1: %2").arg(error.line).arg(text);
}

// The sentences say "It", so they need words before them that name the tape.
QString OpenRefusalText(const tape::OpenRefusal& refusal) {
    switch (refusal.fault) {
        case tape::OpenFault::kKey:
            return QCoreApplication::translate("Document", "It presses a key it may not.");
        case tape::OpenFault::kAmount:
            return QCoreApplication::translate("Document", "It holds an amount that is none.");
        case tape::OpenFault::kDecimals:
            return QCoreApplication::translate("Document", "It holds no decimal setting.");
        case tape::OpenFault::kNoSuchLine:
            return QCoreApplication::translate("Document",
                                               "It marks or notes a line the tape lacks.");
        case tape::OpenFault::kNoteTooLong:
            // Borrows the document layer's text, so a note that is too long is described the same
            // way wherever it is found.
            return Translated(document::FaultText(document::DocumentFault::kNoteTooLong));
    }
    return {};
}

QString ImportRefusalText(const tapefile::ImportRefusal& refusal) {
    switch (refusal.fault) {
        case tapefile::ImportFault::kNoAmount:
            return QCoreApplication::translate("Document", "It holds no amount.");
        // The reason why the entry is no amount comes from PasteNoteText, the wording used for
        // pasted amounts; only the line number is added.
        case tapefile::ImportFault::kNotAnAmount:
            return QCoreApplication::translate("Document", "Line %1: %2")
                .arg(refusal.line)
                .arg(PasteNoteText(refusal.amount));
        case tapefile::ImportFault::kTooManyAmounts:
            // The limit is read from the engine's constant, so the message follows when that
            // changes.
            return QCoreApplication::translate("Document", "It holds more than %1 amounts.")
                .arg(engine::kMaxColumnAmounts);
        case tapefile::ImportFault::kBrokenCsv:
            return QCoreApplication::translate("Document", "Line %1: the CSV is broken.")
                .arg(refusal.line);
    }
    return {};
}

bool TranslatesEveryDocumentText() {
    // Both loops count from 0 to the named last fault, so they rely on the enumerators being
    // consecutive and on these two staying last: a fault added after them would not be checked.
    // True means each text is in the table, not that a language has a translation for it.
    for (int fault = 0; fault <= static_cast<int>(document::DocumentFault::kTextAfterEnd);
         ++fault) {
        if (!Listed(document::FaultText(static_cast<document::DocumentFault>(fault)))) {
            return false;
        }
    }
    for (int fault = 0; fault <= static_cast<int>(document::FileFault::kOther); ++fault) {
        if (!Listed(document::FileFaultText(static_cast<document::FileFault>(fault)))) {
            return false;
        }
    }
    return true;
}

}  // namespace tallivo::ui
