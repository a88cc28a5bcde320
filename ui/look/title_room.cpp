#include "ui/look/title_room.h"

#include <QApplication>
#include <QFontMetrics>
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
    dialog.setMinimumWidth(std::max(dialog.minimumWidth(), TitleRoom(dialog.windowTitle())));
}

}  // namespace tallivo::ui
