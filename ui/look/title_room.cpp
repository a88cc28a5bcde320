#include "ui/look/title_room.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLayout>
#include <QSpacerItem>
#include <QStyle>
#include <QWidget>
#include <algorithm>

namespace tallivo::ui {
namespace {

// The icon and the three buttons of a title bar, each about a line and a half of its font
// square, and the frame's margins at both ends.
constexpr int kTitleBarSquares = 4;
constexpr int kMarginLines = 2;

}  // namespace

int TitleRoom(const QString& title) {
    QFont font = QApplication::font();
    font.setBold(true);
    const QFontMetrics metrics(font);
    const int square = metrics.height() * 3 / 2;
    return metrics.horizontalAdvance(title) + kTitleBarSquares * square +
           kMarginLines * metrics.height();
}

void FitTitle(QWidget& dialog) {
    const int room = TitleRoom(dialog.windowTitle());
    dialog.setMinimumWidth(std::max(dialog.minimumWidth(), room));
    // A layout that sets its widget's least size would undo the line above: it gets a row of
    // no height as wide as the title needs.
    if (QLayout* layout = dialog.layout()) {
        const QMargins margins = layout->contentsMargins();
        layout->addItem(new QSpacerItem(room - margins.left() - margins.right(), 0,
                                        QSizePolicy::Fixed, QSizePolicy::Fixed));
    }
}

void FitTitle(const QWidget& dialog, QWidget& row) {
    const int margins = dialog.style()->pixelMetric(QStyle::PM_LayoutLeftMargin) +
                        dialog.style()->pixelMetric(QStyle::PM_LayoutRightMargin);
    row.setMinimumWidth(std::max(row.minimumWidth(), TitleRoom(dialog.windowTitle()) - margins));
}

}  // namespace tallivo::ui
