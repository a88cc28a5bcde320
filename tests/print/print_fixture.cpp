#include "tests/print/print_fixture.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QApplication>

namespace tallivo::testing {
namespace {

constexpr int kPollMs = 10;

}  // namespace

PrintTest::PrintTest()
    : savedHome_(qgetenv("HOME")), savedConfigHome_(qgetenv("XDG_CONFIG_HOME")) {
    EXPECT_TRUE(home_.isValid());
    qputenv("HOME", home_.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", QDir(home_.path()).filePath(QStringLiteral(".config")).toLocal8Bit());
}

PrintTest::~PrintTest() {
    qputenv("HOME", savedHome_);
    qputenv("XDG_CONFIG_HOME", savedConfigHome_);
}

QString PrintTest::documents() const {
    return QDir(home_.path()).filePath(QStringLiteral("Documents"));
}

QStringList PrintTest::PdfFiles(const QString& folder) {
    return QDir(folder).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
}

MemoryPanel TapeOf(const std::vector<std::string>& lines) {
    MemoryPanel panel;
    for (const std::string& line : lines) {
        panel.AppendTapeLine(line);
    }
    return panel;
}

QStringList VisibleTexts(const std::vector<std::string>& tape) {
    QStringList texts;
    for (const std::string& line : tape) {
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
    // A window closed by its answer may still be the active one for a moment.
    if (modal == nullptr || modal->property("answered").toBool()) {
        return;
    }
    modal->setProperty("answered", true);
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        seen_.append(QStringLiteral("QMessageBox: ") + box->text());
    } else {
        seen_.append(QString::fromLatin1(modal->metaObject()->className()));
    }
    answer_(modal);
}

void PressPrint(QWidget* modal) {
    auto* buttons = modal->findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    buttons->button(QDialogButtonBox::Ok)->click();
}

void PressCancel(QWidget* modal) {
    auto* dialog = qobject_cast<QDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    dialog->reject();
}

}  // namespace tallivo::testing
