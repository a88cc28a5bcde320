#include "tests/print/print_fixture.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

#include "print/print_tape.h"
#include "tape/sheet_of_tape.h"
#include "tape/tape_model.h"

namespace tallivo::print::test {
namespace {

constexpr int kPollMs = 10;
// In milliseconds, counted from the last answer: about 300 polls.
constexpr qint64 kStuckMs = 3000;

}  // namespace

// Both variables are needed: Qt looks for the user's folder settings under XDG_CONFIG_HOME, and
// with none there the documents folder is "Documents" under HOME. A constructor cannot use ASSERT,
// hence EXPECT.
PrintTest::PrintTest() : savedHome_(qgetenv("HOME")), savedConfigHome_(qgetenv("XDG_CONFIG_HOME")) {
    EXPECT_TRUE(home_.isValid());
    qputenv("HOME", home_.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME",
            QDir(home_.path()).filePath(QStringLiteral(".config")).toLocal8Bit());
}

PrintTest::~PrintTest() {
    // Runs before the members are destroyed, so HOME no longer points at the temporary folder when
    // that is deleted.
    qputenv("HOME", savedHome_);
    qputenv("XDG_CONFIG_HOME", savedConfigHome_);
}

QString PrintTest::Documents() const {
    return QDir(home_.path()).filePath(QStringLiteral("Documents"));
}

QStringList PrintTest::PdfFiles(const QString& folder) {
    // A folder that does not exist gives an empty list.
    return QDir(folder).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
}

tapefile::TapeSheet SheetOf(const std::vector<std::string>& lines) {
    const tape::TapeModel tape(lines);
    // The qualifier is looked up among namespaces and types only, so the local variable of the
    // same name does not hide the namespace.
    return tape::SheetOf(tape);
}

FilePrint PrintToFile(const tapefile::TapeSheet& sheet, const QString& file) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    FilePrint result;
    PrintTape(sheet, printer,
              {[](QPrinter&) { return true; },
               [&result](const QString& reason) { result.failures.append(reason); }});
    result.printable = printer.pageLayout().paintRect(QPageLayout::Point);
    // With no file written, pages stays empty and failures has to tell why.
    if (QFileInfo::exists(file)) {
        result.pages = ReadPdfPages(file);
    }
    return result;
}

QStringList VisibleTexts(const std::vector<std::string>& tape) {
    QStringList texts;
    for (const std::string& line : tape) {
        // Turns " +   12.00" into "+ 12.00".
        const QString words = QString::fromStdString(line).simplified();
        if (!words.isEmpty()) {
            texts.append(words);
        }
    }
    return texts;
}

ModalWatcher::ModalWatcher(std::function<void(QWidget*)> answer) : answer_(std::move(answer)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start(kPollMs);
}

ModalWatcher::~ModalWatcher() {
    timer_.stop();
}

void ModalWatcher::Poll() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr) {
        return;
    }
    // The mark sits on the window itself, so each window is answered once however often it is
    // polled.
    if (!modal->property("answered").toBool()) {
        modal->setProperty("answered", true);
        answeredAt_.start();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            seen_.append(QStringLiteral("QMessageBox: ") + box->text());
        } else {
            seen_.append(QString::fromLatin1(modal->metaObject()->className()));
        }
        // Answered from a timer of its own: an answer that opens a window of its own would
        // otherwise hold up the polling timer, which does not fire again while its slot runs.
        auto* answerTimer = new QTimer(modal);
        answerTimer->setSingleShot(true);
        QObject::connect(answerTimer, &QTimer::timeout, [this, modal] { answer_(modal); });
        answerTimer->start(0);
        return;
    }
    // A window closed by its answer may stay the active one for a moment; one that stays
    // open despite its answer would hang the test, so it is recorded and closed.
    if (answeredAt_.elapsed() > kStuckMs) {
        seen_.append(QString::fromLatin1(modal->metaObject()->className()) +
                     QStringLiteral(" stayed open"));
        if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            dialog->reject();
        } else {
            modal->close();
        }
        // Gives the window another full wait before it is noted and closed again.
        answeredAt_.start();
    }
}

void PressPrint(QWidget* modal) {
    auto* buttons = modal->findChild<QDialogButtonBox*>();
    // Leaves only this function; the dialog stays open until the watcher closes it.
    ASSERT_NE(buttons, nullptr);
    buttons->button(QDialogButtonBox::Ok)->click();
}

void PressCancel(QWidget* modal) {
    // Also serves message boxes, since QMessageBox is a QDialog.
    auto* dialog = qobject_cast<QDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    dialog->reject();
}

std::optional<QString> WriteStubDocument(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(kDocumentText) < 0) {
        return QStringLiteral("stub not written");
    }
    return std::nullopt;
}

}  // namespace tallivo::print::test
