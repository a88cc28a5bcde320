#pragma once

#include <QAccessibleWidget>

namespace tallivo::ui {

class ClickLabel;

// What a screen reader sees of a key target or a selector caption: a button named by what
// it does, described by its tooltip, with one action, Press.  Press clicks the label there
// and then, so presses sent one after another all run, in the order they came.
class ClickLabelAccessible final : public QAccessibleWidget {
  public:
    explicit ClickLabelAccessible(ClickLabel* label);

    [[nodiscard]] QString text(QAccessible::Text kind) const override;
    [[nodiscard]] QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    [[nodiscard]] QStringList keyBindingsForAction(const QString& actionName) const override;
};

}  // namespace tallivo::ui
