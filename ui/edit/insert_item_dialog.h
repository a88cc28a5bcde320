#pragma once

#include <QDialog>

#include "engine/keys.h"

class QComboBox;
class QLineEdit;

namespace tallivo::ui {

// Asks for the amount and the operation (+, −, ×, ÷ or =) of an item to insert.
class InsertItemDialog final : public QDialog {
    Q_OBJECT
  public:
    explicit InsertItemDialog(QWidget& parent);

    [[nodiscard]] QString Amount() const;
    [[nodiscard]] engine::KeyNumber Key() const;

  private:
    QLineEdit* amount_;
    QComboBox* operation_;
};

}  // namespace tallivo::ui
