/*
 * Builds a small form for one amount and one operation and hands back what was chosen, without
 * checking it. The caller runs it and reads Amount and Key once it is accepted; an unreadable or
 * empty amount is for the record's controller to refuse.
 */
#include "ui/edit/insert_item_dialog.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <array>

#include "ui/look/title_room.h"

namespace tallivo::ui {
namespace {

struct Operation {
    const char* text;
    engine::KeyNumber key;
};

// In the order the list shows them; the first, +, is selected when the dialog opens. The texts are
// read as UTF-8, since −, × and ÷ are not ASCII.
constexpr std::array kOperations = {
    Operation{"+", engine::key::kAdd},    Operation{"−", engine::key::kSubtract},
    Operation{"×", engine::key::kTimes},  Operation{"÷", engine::key::kDivide},
    Operation{"=", engine::key::kEquals},
};

}  // namespace

InsertItemDialog::InsertItemDialog(QWidget& parent)
    : QDialog(&parent), amount_(new QLineEdit(this)), operation_(new QComboBox(this)) {
    setObjectName(QStringLiteral("dlgInsertItem"));
    setWindowTitle(QCoreApplication::translate("Correction", "Insert Item Before"));
    amount_->setObjectName(QStringLiteral("txtItemAmount"));
    operation_->setObjectName(QStringLiteral("cboItemOperation"));
    for (const Operation& operation : kOperations) {
        // The key travels with its entry as item data, so Key does not depend on the position or
        // the text.
        operation_->addItem(QString::fromUtf8(operation.text), operation.key);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* form = new QFormLayout(this);
    form->addRow(QCoreApplication::translate("Correction", "&Amount:"), amount_);
    form->addRow(QCoreApplication::translate("Correction", "&Operation:"), operation_);
    form->addRow(buttons);
    FitTitle(*this);
}

QString InsertItemDialog::Amount() const {
    return amount_->text();
}

engine::KeyNumber InsertItemDialog::Key() const {
    return static_cast<engine::KeyNumber>(operation_->currentData().toInt());
}

}  // namespace tallivo::ui
