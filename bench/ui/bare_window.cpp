// The yardstick for Tallivo's start-up: a plain Qt window of the same size with the same
// number and kinds of controls (a background picture, 40 labels with tooltips, a list box,
// five option buttons), and nothing else.

#include <QApplication>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QRadioButton>
#include <QStringListModel>

namespace {

class BareWindow final : public QWidget {
  public:
    BareWindow() : picture_(QStringLiteral(":/bare/face.png")) {
        setWindowTitle(QStringLiteral("Bare"));
        setFixedSize(476, 595);
        constexpr int kLabels = 40;
        for (int index = 0; index < kLabels; ++index) {
            auto* label = new QLabel(this);
            label->setGeometry(90 + (index % 8) * 36, 360 + (index / 8) * 36, 33, 28);
            label->setToolTip(QStringLiteral(" Key %1 ").arg(index));
        }
        auto* tape = new QListView(this);
        tape->setUniformItemSizes(true);
        tape->setModel(new QStringListModel(tape));
        tape->setGeometry(165, 8, 150, 184);
        for (int index = 0; index < 5; ++index) {
            auto* option = new QRadioButton(QStringLiteral("Option1"), this);
            option->setGeometry(90 + index * 14, 305, 14, 15);
            option->setChecked(index == 4);
        }
    }

  protected:
    void paintEvent(QPaintEvent* /*event*/) override { QPainter(this).drawPixmap(0, 0, picture_); }

  private:
    QPixmap picture_;
};

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    BareWindow window;
    window.show();
    return QApplication::exec();
}
