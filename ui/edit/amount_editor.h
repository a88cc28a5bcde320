#pragma once

#include <QLineEdit>

namespace tallivo::ui {

class TapeView;

// The small editor over the amount of one tape line.  Enter applies and Escape cancels; every
// other key stays in it, so nothing typed while it is open reaches the calculator's keys (a key
// that a line edit ignores would otherwise climb to the tape and be typed there).  Losing the
// focus cancels.
class AmountEditor final : public QLineEdit {
    Q_OBJECT
  public:
    explicit AmountEditor(TapeView& tape);

    // Opens over line `row` with `amount` in it, selected.
    void Open(int row, const QString& amount);
    // Closes without applying; nothing is emitted.
    void Close();
    [[nodiscard]] int Row() const { return row_; }
    [[nodiscard]] bool IsOpen() const { return row_ >= 0; }

  Q_SIGNALS:
    void Applied(int row, const QString& amount);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    TapeView& tape_;
    int row_ = -1;
};

}  // namespace tallivo::ui
