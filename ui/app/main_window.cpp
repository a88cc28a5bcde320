#include "ui/app/main_window.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QPaintEvent>
#include <QPainter>
#include <QRadioButton>
#include <QScreen>

#include "tape/sheet_of_tape.h"
#include "ui/access/spoken_status.h"
#include "ui/commands/window_actions.h"
#include "ui/desktop/frame_extents.h"
#include "ui/desktop/outside_close.h"
#include "ui/desktop/window_placement.h"
#include "ui/document/document_commands.h"
#include "ui/document/open_document.h"
#include "ui/edit/correction_commands.h"
#include "ui/face/click_label.h"
#include "ui/face/decimal_selector.h"
#include "ui/face/face_panel.h"
#include "ui/face/panel_label.h"
#include "ui/input/character_preview.h"
#include "ui/input/locale_decimal_mark.h"
#include "ui/look/control_look.h"
#include "ui/look/control_table.h"
#include "ui/look/qt_text.h"
#include "ui/settings/decimal_setting.h"
#include "ui/tape/tape_view.h"

namespace tallivo::ui {
MainWindow::MainWindow(TapePrinter printer, TapeSaver saver, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      controls_(BuildFaceControls(*this)),
      localeMark_(SystemDecimalMark()),
      selector_(new DecimalSelector(controls_, this)),
      preview_(new CharacterPreview(
          [this](engine::CharCode& code) { TranslateTypedCharacter(code); }, this)),
      commands_(new WindowCommands(*this, controller_, controls_, std::move(saver))),
      corrections_(new CorrectionCommands(*this, controller_, *controls_.tape, commands_->Actions(),
                                          commands_->Note())),
      document_(new OpenDocument(controller_, this)),
      documentCommands_(new DocumentCommands(*this, *document_, *commands_)),
      status_(new SpokenStatus(*this)),
      speaker_(std::make_unique<KeySpeaker>(controller_, *status_)),
      session_(std::make_unique<SessionKeeper>(controller_, *document_,
                                               commands_->Actions()[Command::kKeepTape],
                                               commands_->Note(), *this)) {
    setObjectName(QStringLiteral("frmTallivo"));
    setWindowTitle(QStringLiteral("Tallivo"));
    setWindowIcon(LoadWindowIcon());
    setFixedSize(kClientSize);
    setFont(FaceFont());
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);
    setAcceptDrops(true);

    new FacePanel(controls_, *selector_, controller_, this);
    controls_.tape->Follow(controller_);
    connect(controls_.tape, &TapeView::SelectionMoved, &controller_, &RecordController::SelectLine);
    ConnectKeys();
    connect(selector_, &DecimalSelector::Chosen, &controller_, &RecordController::SetDecimals);
    controller_.SetPrinter([this, print = std::move(printer)] { PrintTape(print); });
    connect(commands_, &WindowCommands::NoteShown, status_, &SpokenStatus::Say);
    connect(corrections_, &CorrectionCommands::NoteShown, status_, &SpokenStatus::Say);
    connect(documentCommands_, &DocumentCommands::TitleChanged, status_, &SpokenStatus::Say);

    preview_->Watch(*this);
    preview_->Watch(*controls_.tape);
    preview_->Watch(*controls_.display);
    setTabOrder(controls_.tape, controls_.display);
    setTabOrder(controls_.display, controls_.decimalOptions.front());
    for (QRadioButton* option : controls_.decimalOptions) {
        preview_->Watch(*option);
    }
    controls_.tape->setFocus();

    PlaceInMiddleOfScreen();
    ReadDecimalSetting();
    session_->Restore();
}

QAction* MainWindow::KeepTapeAction() const {
    return &commands_->Actions()[Command::kKeepTape];
}

// The key shows pressed before it runs, so a key that opens a dialog (Print) is seen going
// down first.
void MainWindow::ConnectKeys() {
    for (engine::KeyNumber key = 0; key < engine::key::kCount; ++key) {
        ClickLabel* label = controls_.keys.at(static_cast<std::size_t>(key));
        const QRect pressRect = KeyPressRect(key);
        keyPressRects_.at(static_cast<std::size_t>(key)) = pressRect;
        connect(label, &QAbstractButton::clicked, &controller_,
                [this, key] { controller_.Press(key); });
        connect(label, &ClickLabel::PressedLookChanged, this,
                [this, pressRect] { update(pressRect); });
    }
}

// The record has selected the tape's last line, which the view shows while the dialog is open.
void MainWindow::PrintTape(const TapePrinter& print) {
    print(tape::SheetOf(controller_.Tape()), *this);
}

void MainWindow::TranslateTypedCharacter(engine::CharCode& code) {
    if (const std::optional<engine::KeyNumber> key = engine::KeyForCharacter(code, localeMark_)) {
        controls_.keys.at(static_cast<std::size_t>(*key))->Flash();
        controller_.Press(*key, code);
    }
    code = 0;
}

void MainWindow::paintEvent(QPaintEvent* event) {
    std::array<QRect, engine::key::kCount> down{};
    std::size_t downCount = 0;
    for (std::size_t key = 0; key < down.size(); ++key) {
        if (controls_.keys.at(key)->LooksPressed() &&
            event->region().intersects(keyPressRects_.at(key))) {
            down.at(downCount++) = keyPressRects_.at(key);
        }
    }
    QPainter painter(this);
    face_.Paint(painter, devicePixelRatioF(), std::span(down.data(), downCount));
}

void MainWindow::OpenFile(const QString& path) {
    documentCommands_->OpenFile(path);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // A kept tape comes back at the next start, so nothing is lost by closing.
    if (!KeepTapeAction()->isChecked()) {
        const bool mayGo = ClosedFromOutside(*this) || documentCommands_->MayReplace();
        // A close from outside never asks, and takes over from a question that was open.
        if (ClosedFromOutside(*this)) {
            documentCommands_->SaveUnasked();
        } else if (!mayGo) {
            event->ignore();
            return;
        }
    }
    WriteDecimalSetting();
    event->accept();
}

namespace {

// The one local file that `data` holds, or "".
QString DroppedFile(const QMimeData* data) {
    if (data == nullptr || !data->hasUrls() || data->urls().size() != 1 ||
        !data->urls().constFirst().isLocalFile()) {
        return {};
    }
    return data->urls().constFirst().toLocalFile();
}

}  // namespace

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (!DroppedFile(event->mimeData()).isEmpty()) {
        event->acceptProposedAction();
    }
}

void MainWindow::dropEvent(QDropEvent* event) {
    const QString path = DroppedFile(event->mimeData());
    if (path.isEmpty()) {
        return;
    }
    event->acceptProposedAction();
    OpenFile(path);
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
    // The stored setting is where the run starts, not an input that Undo could take back.
    tape::BaseState start;
    start.registers.intDP = LoadDecimalSetting();
    controller_.StartFrom(start);
}

void MainWindow::WriteDecimalSetting() {
    SaveDecimalSetting(controller_.Record().Registers().intDP);
}

}  // namespace tallivo::ui
