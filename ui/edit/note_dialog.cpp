#include "ui/edit/note_dialog.h"

#include <QCoreApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QValidator>

#include "tape/tape_model.h"
#include "ui/look/title_room.h"

namespace tallivo::ui {
namespace {

// Keeps a note within the record's limit, counted as the record counts it (tape_model.h), not
// in UTF-16 units as QLineEdit's own limit does, which cuts a note of emoji at half.  What is
// typed or pasted past the limit is cut where it went in, as QLineEdit cuts it.
class NoteLengthValidator final : public QValidator {
  public:
    using QValidator::QValidator;

    State validate(QString& input, int& position) const override {
        std::size_t over = tape::NoteCharacters(input.toUtf8().toStdString());
        over = over > tape::kNoteMaxCharacters ? over - tape::kNoteMaxCharacters : 0;
        int from = position;
        for (; over > 0 && from > 0; --over) {
            const bool pair = from >= 2 && input.at(from - 1).isLowSurrogate() &&
                              input.at(from - 2).isHighSurrogate();
            from -= pair ? 2 : 1;
        }
        if (over > 0) {
            return Invalid;
        }
        input.remove(from, position - from);
        position = from;
        return Acceptable;
    }
};

}  // namespace

QString OneLine(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

std::optional<QString> AskNote(QWidget& parent, const QString& current) {
    QInputDialog dialog(&parent);
    dialog.setObjectName(QStringLiteral("dlgAddNote"));
    dialog.setWindowTitle(QCoreApplication::translate("Correction", "Add Note"));
    dialog.setLabelText(QCoreApplication::translate("Correction", "&Note (empty removes it):"));
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setTextValue(current);
    if (auto* edit = dialog.findChild<QLineEdit*>()) {
        edit->setObjectName(QStringLiteral("txtNote"));
        edit->setValidator(new NoteLengthValidator(edit));
        FitTitle(dialog, *edit);
    }
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return OneLine(dialog.textValue());
}

}  // namespace tallivo::ui
