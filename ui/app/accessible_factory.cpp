#include "ui/app/accessible_factory.h"

#include <QAccessibleWidget>

#include "ui/access/click_label_accessible.h"
#include "ui/access/panel_label_accessible.h"
#include "ui/access/spoken_status.h"
#include "ui/access/spoken_status_accessible.h"
#include "ui/access/tape_accessible.h"
#include "ui/app/main_window.h"
#include "ui/face/click_label.h"
#include "ui/face/panel_label.h"
#include "ui/tape/tape_view.h"

namespace tallivo::ui {
namespace {

template <typename Widget>
bool Names(const QString& className) {
    return className == QLatin1StringView(Widget::staticMetaObject.className());
}

// Qt asks with each class name of the object's class chain, the most derived first.
QAccessibleInterface* MakeAccessible(const QString& className, QObject* object) {
    if (Names<ClickLabel>(className)) {
        return new ClickLabelAccessible(static_cast<ClickLabel*>(object));
    }
    if (Names<PanelLabel>(className)) {
        return new PanelLabelAccessible(static_cast<PanelLabel*>(object));
    }
    if (Names<TapeView>(className)) {
        return new TapeAccessible(static_cast<TapeView*>(object));
    }
    if (Names<SpokenStatus>(className)) {
        return new SpokenStatusAccessible(static_cast<SpokenStatus*>(object));
    }
    if (Names<MainWindow>(className)) {
        // A plain widget is a filler to screen readers; this one is the program's window.
        return new QAccessibleWidget(static_cast<MainWindow*>(object), QAccessible::Window);
    }
    return nullptr;
}

}  // namespace

void InstallAccessibleFactory() {
    QAccessible::installFactory(MakeAccessible);
}

}  // namespace tallivo::ui
