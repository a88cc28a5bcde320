#include "ui/access/click_label_accessible.h"

#include "ui/face/click_label.h"

namespace tallivo::ui {

ClickLabelAccessible::ClickLabelAccessible(ClickLabel* label)
    : QAccessibleWidget(label, QAccessible::Button) {}

QString ClickLabelAccessible::text(QAccessible::Text kind) const {
    QString text = QAccessibleWidget::text(kind);
    if (kind == QAccessible::Name && text.isEmpty()) {
        text = static_cast<const ClickLabel*>(widget())->text();
    }
    return text;
}

QStringList ClickLabelAccessible::actionNames() const {
    return {pressAction()};
}

// A button's own Press animates the click and runs it a tenth of a second later, dropping a
// second press that comes in the meantime; a key of the calculator must run every press.  The
// key shows pressed for a moment afterwards, as a typed key does.
void ClickLabelAccessible::doAction(const QString& actionName) {
    if (actionName == pressAction()) {
        auto* label = static_cast<ClickLabel*>(widget());
        label->click();
        label->Flash();
    }
}

QStringList ClickLabelAccessible::keyBindingsForAction(const QString& /*actionName*/) const {
    return {};
}

}  // namespace tallivo::ui
