#pragma once

#include <QAccessibleWidget>

namespace tallivo::ui {

class PanelLabel;

// What a screen reader sees of a panel label: static text whose name stays the label's
// role ("Display", "Operator", "Memory") and whose value and read-only text are the amount
// or indicator it shows.  PanelLabel::Write reports each change as a text update.  A label
// that takes the focus (the display) is read-only text instead, which a reader reads with its
// name, its text and its description (the indicators); a focused static text would be read
// by its name alone.
class PanelLabelAccessible final : public QAccessibleWidget, public QAccessibleTextInterface {
  public:
    explicit PanelLabelAccessible(PanelLabel* label);

    [[nodiscard]] QAccessible::Role role() const override;
    [[nodiscard]] QAccessible::State state() const override;
    [[nodiscard]] QString text(QAccessible::Text kind) const override;
    [[nodiscard]] void* interface_cast(QAccessible::InterfaceType type) override;

    // The text is read-only: no selection and no caret.
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    [[nodiscard]] int selectionCount() const override { return 0; }
    void addSelection(int /*startOffset*/, int /*endOffset*/) override {}
    void removeSelection(int /*selectionIndex*/) override {}
    void setSelection(int /*selectionIndex*/, int /*startOffset*/, int /*endOffset*/) override {}
    [[nodiscard]] int cursorPosition() const override { return 0; }
    void setCursorPosition(int /*position*/) override {}

    [[nodiscard]] QString text(int startOffset, int endOffset) const override;
    [[nodiscard]] int characterCount() const override;
    [[nodiscard]] QRect characterRect(int offset) const override;
    [[nodiscard]] int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int /*startIndex*/, int /*endIndex*/) override {}
    [[nodiscard]] QString attributes(int offset, int* startOffset, int* endOffset) const override;

  private:
    [[nodiscard]] const PanelLabel& Label() const;
    [[nodiscard]] QString Shown() const;
};

}  // namespace tallivo::ui
