#include "ui/edit/note_dialog.h"

#include <QCoreApplication>
#include <QInputDialog>
#include <QLineEdit>

#include "tape/tape_model.h"

namespace tallivo::ui {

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
        edit->setMaxLength(static_cast<int>(tape::kNoteMaxCharacters));
    }
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return OneLine(dialog.textValue());
}

}  // namespace tallivo::ui
