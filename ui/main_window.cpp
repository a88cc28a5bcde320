#include "ui/main_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QRadioButton>
#include <QScreen>

#include "ui/character_preview.h"
#include "ui/click_label.h"
#include "ui/control_look.h"
#include "ui/control_table.h"
#include "ui/decimal_selector.h"
#include "ui/decimal_setting.h"
#include "ui/face_picture.h"
#include "ui/frame_extents.h"
#include "ui/locale_decimal_mark.h"
#include "ui/session_keeper.h"
#include "ui/tape_view.h"
#include "ui/window_actions.h"
#include "ui/window_placement.h"

namespace tallivo::ui {
MainWindow::MainWindow(TapePrinter printer, TapeSaver saver, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      controls_(BuildFaceControls(*this)),
      panel_(controls_),
      tapeChanges_(panel_),
      calculator_(tapeChanges_),
      selector_(new DecimalSelector(controls_, this)),
      preview_(new CharacterPreview(
          [this](CharCode& code) {
              calculator_.TranslateKey(code);
              session_->Store();
          },
          this)),
      commands_(new WindowCommands(*this, calculator_, controls_, std::move(saver))) {
    setObjectName(QStringLiteral("frmTallivo"));
    setWindowTitle(QStringLiteral("Tallivo"));
    setWindowIcon(LoadWindowIcon());
    setFixedSize(kClientSize);
    setFont(FaceFont());
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);

    ConnectKeys();
    calculator_.SetLocaleDecimalMark(SystemDecimalMark());
    connect(selector_, &DecimalSelector::chosen, this,
            [this](std::int16_t decimals) { calculator_.SetDecimals(decimals); });
    calculator_.SetPrintHook([this, print = std::move(printer)] { print(panel_, *this); });
    session_ = new SessionKeeper(calculator_, tapeChanges_, controls_, *selector_,
                                 commands_->actions()[Command::kKeepTape], *this);
    connect(commands_, &WindowCommands::entryPasted, session_, &SessionKeeper::Store);

    preview_->Watch(*this);
    preview_->Watch(*controls_.tape);
    for (QRadioButton* option : controls_.decimalOptions) {
        preview_->Watch(*option);
    }
    controls_.tape->setFocus();

    PlaceInMiddleOfScreen();
    ReadDecimalSetting();
    session_->Restore();
}

QAction* MainWindow::keepTapeAction() const {
    return &commands_->actions()[Command::kKeepTape];
}

void MainWindow::ConnectKeys() {
    for (KeyNumber key = 0; key < key::kCount; ++key) {
        connect(controls_.keys.at(static_cast<std::size_t>(key)), &QAbstractButton::clicked, this,
                [this, key] { calculator_.PressKey(key); });
    }
}

void MainWindow::paintEvent(QPaintEvent* /*event*/) {
    // Loaded at the first paint and again when the window moves to a screen of another
    // density, so the picture is always the one made for the screen.
    if (faceScreenRatio_ != devicePixelRatioF()) {
        face_ = LoadFacePicture(devicePixelRatioF());
        faceScreenRatio_ = devicePixelRatioF();
    }
    QPainter(this).drawPixmap(0, 0, face_);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    WriteDecimalSetting();
    event->accept();
}

void MainWindow::PlaceInMiddleOfScreen() {
    // A Wayland compositor places windows itself and ignores where a client asks to be.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        return;
    }
    const QRect screenArea = screen()->geometry();
    // Before the first show there is no frame yet.  Where the window manager can say how big
    // it will be, the native window exists from then on and the window manager keeps its
    // client area where it is asked to be, so the client area goes inside the centred frame.
    if (const std::optional<QMargins> frame = FrameExtentsBeforeShow(*this)) {
        const QPoint client = CentredClientPosition(screenArea, size(), *frame);
        move(client - (geometry().topLeft() - pos()));
        return;
    }
    move(CentredFramePosition(screenArea, frameGeometry().size()));
}

void MainWindow::ReadDecimalSetting() {
    const std::int16_t decimals = LoadDecimalSetting();
    calculator_.SetDecimals(decimals);
    selector_->Select(decimals);
}

void MainWindow::WriteDecimalSetting() {
    SaveDecimalSetting(calculator_.registers().intDP);
}

}  // namespace tallivo::ui
