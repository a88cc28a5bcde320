/*
 * Carries out the window's document commands and keeps its title in step with the open file. Menu
 * actions arrive as Qt signals; those that would replace the tape pass through MayReplace before
 * OpenDocument reads or starts anything. Failures come back in two ways: direct calls return the
 * reason, while a save begun with StartSave reports later through a signal. A change of path or
 * modified state leads through StateChanged to ShowState, which alone writes the title here.
 * Message boxes and dialogs block their caller in a nested event loop.
 */
#include "ui/document/document_commands.h"

#include <QAccessible>
#include <QAction>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QWidget>

#include "ui/commands/window_actions.h"
#include "ui/commands/window_commands.h"
#include "ui/document/open_document.h"
#include "ui/settings/recent_tapes.h"

namespace tallivo::ui {
// The window owns this object as its QObject parent, while the document and the commands are only
// referred to and must outlive its use of them. The title is left alone here; ShowState sets it on
// the document's next StateChanged.
DocumentCommands::DocumentCommands(QWidget& window, OpenDocument& document,
                                   WindowCommands& commands)
    : QObject(&window), window_(window), document_(document), commands_(commands) {
    const WindowActions& act = commands.Actions();
    connect(&act[Command::kNewTape], &QAction::triggered, this, &DocumentCommands::NewTape);
    connect(&act[Command::kOpenTape], &QAction::triggered, this, &DocumentCommands::OpenTape);
    connect(&act[Command::kSaveTape], &QAction::triggered, this, &DocumentCommands::SaveTape);
    connect(&act.RecentMenu(), &QMenu::aboutToShow, this, &DocumentCommands::FillRecentMenu);
    connect(&document_, &OpenDocument::StateChanged, this, &DocumentCommands::ShowState);
    connect(&document_, &OpenDocument::SaveEnded, this, &DocumentCommands::SaveEnded);
    // Save waits for the write, so whoever calls this writer gets the reason of a failure back at
    // once, and SaveEnded is not emitted for that save.
    commands.SetDocumentWriter([this](const QString& path) { return document_.Save(path); });
    FillRecentMenu();
}

void DocumentCommands::ShowState() {
    // The state before is read from the top-level window, which may be a frame that follows
    // window_'s title, because the name a screen reader is told of is that window's.
    QWidget& topLevel = *window_.window();
    const QString title = topLevel.windowTitle();
    const bool modified = topLevel.isWindowModified();
    const QString& path = document_.Path();
    if (path.isEmpty()) {
        // The marker goes off before the title loses its "[*]", and in the other branch the title
        // gains it before the marker goes on: Qt warns when a window is set modified while its
        // title has no such place.
        window_.setWindowModified(false);
        window_.setWindowTitle(QStringLiteral("Tallivo"));
    } else {
        window_.setWindowTitle(QFileInfo(path).fileName() + QStringLiteral("[*] \u2013 Tallivo"));
        window_.setWindowModified(document_.Modified());
    }
    // StateChanged also comes when nothing visible differs, as when an unmodified document is
    // saved again to the same file; going on would make a screen reader repeat the name.
    if (topLevel.windowTitle() == title && topLevel.isWindowModified() == modified) {
        return;
    }
    // Qt tells screen readers of a new title but not of the modified marker coming or going,
    // and the marker is what says whether the tape is saved.
    if (QAccessible::isActive()) {
        QAccessibleEvent renamed(&topLevel, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&renamed);
    }
    // Orca reads a window's name when the window gets the focus only, so it is said too.
    QString shown = window_.windowTitle();
    // windowTitle() still holds the placeholder, so it is resolved by hand: "may.tallivo[*] –
    // Tallivo" becomes "may.tallivo* – Tallivo" when modified and "may.tallivo – Tallivo" when
    // not.
    shown.replace(QLatin1String("[*]"),
                  window_.isWindowModified() ? QStringLiteral("*") : QString());
    Q_EMIT TitleChanged(shown);
}

bool DocumentCommands::MayReplace() {
    // The question is about what a save still running leaves.
    document_.WaitForSaves();
    if (document_.Path().isEmpty() || !document_.Modified()) {
        return true;
    }
    QMessageBox box(QMessageBox::Question, QStringLiteral("Tallivo"),
                    QCoreApplication::translate("Document", "Save the changes to %1?")
                        .arg(QFileInfo(document_.Path()).fileName()),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, &window_);
    box.setObjectName(QStringLiteral("unsavedTapePrompt"));
    box.setDefaultButton(QMessageBox::Save);
    box.setWindowModality(Qt::WindowModal);
    // Save lets the caller go on only once the write has succeeded. Cancel, Escape and closing the
    // box end in the default case and keep the tape.
    switch (box.exec()) {
        case QMessageBox::Save:
            return SaveAgain();
        case QMessageBox::Discard:
            return true;
        default:
            return false;
    }
}

// An untitled tape has no file to go to and is passed over. Save is used rather than StartSave so
// that the write has ended when this returns, which a caller about to end the program needs.
void DocumentCommands::SaveUnasked() {
    if (document_.Path().isEmpty() || !document_.Modified()) {
        return;
    }
    if (const std::optional<QString> failure = document_.Save(document_.Path())) {
        qWarning("The tape was not saved in %s: %s", qPrintable(document_.Path()),
                 qPrintable(*failure));
    }
}

void DocumentCommands::NewTape() {
    if (MayReplace()) {
        document_.New();
    }
}

// The question comes before the file dialog. Discard changes nothing by itself, so cancelling the
// file dialog afterwards leaves the tape and its unsaved changes in place.
void DocumentCommands::OpenTape() {
    if (!MayReplace()) {
        return;
    }
    const QString folder =
        document_.Path().isEmpty() ? QString() : QFileInfo(document_.Path()).absolutePath();
    QFileDialog dialog(&window_, QCoreApplication::translate("Document", "Open Tape"), folder);
    dialog.setObjectName(QStringLiteral("openTapeDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // The filters only narrow the list; OpenDocument::Open decides from the content, and then from
    // the suffix, whether a file is a tape or amounts.
    dialog.setNameFilters({QCoreApplication::translate("Document", "Tallivo tape (*.tallivo)"),
                           QCoreApplication::translate("Document", "Amounts (*.txt *.csv)"),
                           QCoreApplication::translate("Document", "All files (*)")});
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return;
    }
    const QString path = dialog.selectedFiles().constFirst();
    if (const std::optional<QString> refusal = document_.Open(path)) {
        // Both values go into one arg() call, which replaces the markers in a single pass. With
        // chained calls a path such as "5%2.txt" would have its own "%2" replaced by the reason.
        Warn(QCoreApplication::translate("Document", "The tape %1 was not opened: %2")
                 .arg(path, *refusal));
    }
}

void DocumentCommands::OpenFile(const QString& path) {
    if (!MayReplace()) {
        return;
    }
    if (const std::optional<QString> refusal = document_.Open(path)) {
        Warn(QCoreApplication::translate("Document", "The tape %1 was not opened: %2")
                 .arg(path, *refusal));
    }
}

void DocumentCommands::OpenRecent(const QString& path) {
    // A save running writes the recent tapes on its thread: the list is changed after it.
    document_.WaitForSaves();
    // Checked before OpenFile asks, so nobody has to decide about unsaved changes for the sake of
    // a file that is gone.
    if (!QFileInfo::exists(path)) {
        RemoveRecentTape(path);
        Warn(QCoreApplication::translate(
                 "Document", "The tape %1 is no longer there; it is taken off the recent tapes.")
                 .arg(path));
        return;
    }
    OpenFile(path);
}

void DocumentCommands::FillRecentMenu() {
    QMenu& menu = commands_.Actions().RecentMenu();
    menu.clear();
    const QStringList paths = LoadRecentTapes();
    for (const QString& path : paths) {
        QAction* entry = menu.addAction(QFileInfo(path).fileName());
        entry->setToolTip(path);
        entry->setData(path);
        // The path is captured by value: `paths` goes when this function returns, while the entry
        // stays until the menu is next cleared.
        connect(entry, &QAction::triggered, this, [this, path] { OpenRecent(path); });
    }
    commands_.Actions()[Command::kRecentTapes].setEnabled(!paths.isEmpty());
}

void DocumentCommands::SaveTape() {
    if (document_.Path().isEmpty()) {
        commands_.SaveTapeAs();
        return;
    }
    // Returns before the write ends; a failure comes back through SaveEnded.
    document_.StartSave(document_.Path());
}

// Only saves begun by StartSave arrive here. Save hands its failure to its caller instead, so the
// same failure is not shown twice. An empty text means success.
void DocumentCommands::SaveEnded(const QString& path, const QString& failure) {
    if (!failure.isEmpty()) {
        Warn(QCoreApplication::translate("Document", "The tape was not saved in %1: %2")
                 .arg(path, failure));
    }
}

// Waits for the write, unlike SaveTape, because MayReplace must know the outcome before the tape
// goes. A failed write is shown here and answers false.
bool DocumentCommands::SaveAgain() {
    if (document_.Path().isEmpty()) {
        commands_.SaveTapeAs();
        return !document_.Path().isEmpty() && !document_.Modified();
    }
    if (const std::optional<QString> failure = document_.Save(document_.Path())) {
        Warn(QCoreApplication::translate("Document", "The tape was not saved in %1: %2")
                 .arg(document_.Path(), *failure));
        return false;
    }
    return true;
}

// Blocks until the message is closed, while its event loop goes on handling events, so a running
// save's result can still arrive meanwhile.
void DocumentCommands::Warn(const QString& text) {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Tallivo"), text, QMessageBox::Ok,
                    &window_);
    box.setObjectName(QStringLiteral("documentFault"));
    box.setWindowModality(Qt::WindowModal);
    box.exec();
}

}  // namespace tallivo::ui
