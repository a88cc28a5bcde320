#include "ui/app/main_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QRadioButton>
#include <QScreen>

#include "tape/sheet_of_tape.h"
#include "ui/access/spoken_status.h"
#include "ui/app/session_keeper.h"
#include "ui/commands/window_actions.h"
#include "ui/desktop/frame_extents.h"
#include "ui/desktop/window_placement.h"
#include "ui/edit/correction_commands.h"
#include "ui/face/click_label.h"
#include "ui/face/decimal_selector.h"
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
      mirror_(*controls_.tape),
      localeMark_(SystemDecimalMark()),
      selector_(new DecimalSelector(controls_, this)),
      preview_(
          new CharacterPreview([this](CharCode& code) { TranslateTypedCharacter(code); }, this)),
      commands_(new WindowCommands(*this, record_, controls_, std::move(saver))),
      corrections_(new CorrectionCommands(*this, record_, *controls_.tape, commands_->actions(),
                                          commands_->note())),
      status_(new SpokenStatus(*this)),
      speaker_(controls_, *status_) {
    setObjectName(QStringLiteral("frmTallivo"));
    setWindowTitle(QStringLiteral("Tallivo"));
    setWindowIcon(LoadWindowIcon());
    setFixedSize(kClientSize);
    setFont(FaceFont());
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);

    controls_.tape->SetModel(&record_.tape());
    record_.tape().AddListener(&mirror_);
    ConnectKeys();
    connect(selector_, &DecimalSelector::chosen, this,
            [this](std::int16_t decimals) { record_.SetDecimals(decimals); });
    record_.SetPrintHook([this, print = std::move(printer)] { PrintTape(print); });
    session_ =
        new SessionKeeper(record_, controls_, *selector_, commands_->actions()[Command::kKeepTape],
                          commands_->note(), *this);
    connect(commands_, &WindowCommands::entryPasted, this, [this] {
        ShowRecord();
        speaker_.Pasted();
        session_->Store();
    });
    connect(commands_, &WindowCommands::printRequested, this, [this] {
        RunKey(key::kPrint, 0);
        session_->Store();
    });
    connect(commands_, &WindowCommands::noteShown, status_, &SpokenStatus::Say);
    connect(corrections_, &CorrectionCommands::corrected, this, &MainWindow::AfterCorrection);
    connect(corrections_, &CorrectionCommands::noteShown, status_, &SpokenStatus::Say);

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
    ShowRecord();
}

QAction* MainWindow::keepTapeAction() const {
    return &commands_->actions()[Command::kKeepTape];
}

void MainWindow::StartFrom(const tape::BaseState& base) {
    record_.Reset(base);
    ShowRecord();
}

void MainWindow::ConnectKeys() {
    for (KeyNumber key = 0; key < key::kCount; ++key) {
        ClickLabel* label = controls_.keys.at(static_cast<std::size_t>(key));
        const QRect pressRect = KeyPressRect(key);
        keyPressRects_.at(static_cast<std::size_t>(key)) = pressRect;
        connect(label, &QAbstractButton::clicked, this, [this, key] { RunKey(key, 0); });
        connect(label, &ClickLabel::pressedLookChanged, this,
                [this, pressRect] { update(pressRect); });
    }
}

// Printing reads the tape to its end: the last line is selected while the dialog is open, as
// it is after every key.
void MainWindow::PrintTape(const TapePrinter& print) {
    const tapefile::TapeSheet sheet = tape::SheetOf(record_.tape());
    if (!sheet.empty()) {
        controls_.tape->Select(static_cast<int>(sheet.size()) - 1);
    }
    print(sheet, *this);
}

// The key shows pressed before it runs, so a key that opens a dialog (Print) is seen going
// down first.
void MainWindow::RunKey(KeyNumber key, CharCode typed) {
    speaker_.Begin(typed);
    record_.PressKey(key);
    ShowRecord();
    speaker_.End();
}

void MainWindow::TranslateTypedCharacter(CharCode& code) {
    if (const std::optional<KeyNumber> key = KeyForCharacter(code, localeMark_)) {
        controls_.keys.at(static_cast<std::size_t>(*key))->Flash();
        RunKey(*key, code);
    }
    code = 0;
    session_->Store();
}

void MainWindow::ShowRecord() {
    const tape::PanelTexts& shown = record_.panel();
    controls_.display->Write(ToQString(shown.entry));
    controls_.operatorIndicator->Write(ToQString(shown.operatorText));
    controls_.memoryIndicator->Write(ToQString(shown.memoryText));
    const QString tooltip = ToQString(shown.memoryTooltip);
    if (controls_.memoryIndicator->toolTip() != tooltip) {
        controls_.memoryIndicator->setToolTip(tooltip);
    }
    controls_.tape->Select(shown.selected);
    // An undone or replayed change of the setting shows on the selector too.
    selector_->Select(record_.registers().intDP);
    corrections_->RecordChanged();
}

void MainWindow::AfterCorrection(int row, bool rowEdited) {
    ShowRecord();
    if (row >= 0) {
        controls_.tape->Select(row);
    }
    // The edited line's new text and the new last total; after a void, an undo or a redo
    // only the total, as no one line was edited.
    speaker_.Corrected(rowEdited && row >= 0 ? std::optional<TapeIndex>(row) : std::nullopt);
    session_->Store();
}

void MainWindow::paintEvent(QPaintEvent* event) {
    std::array<QRect, key::kCount> down{};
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
    // The stored setting is where the run starts, not an input that Undo could take back.
    tape::BaseState start;
    start.registers.intDP = LoadDecimalSetting();
    record_.Reset(start);
    const std::int16_t decimals = start.registers.intDP;
    selector_->Select(decimals);
}

void MainWindow::WriteDecimalSetting() {
    SaveDecimalSetting(record_.registers().intDP);
}

}  // namespace tallivo::ui
