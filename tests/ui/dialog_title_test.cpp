// Every dialog of the window shows its whole title in English, German and French: a window
// manager cuts a title that is wider than its title bar leaves room for ("Notiz h…fügen").

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>

#include "tests/ui/window_fixture.h"
#include "ui/commands/window_actions.h"
#include "ui/commands/window_commands.h"
#include "ui/document/open_document.h"
#include "ui/language/translations.h"
#include "ui/tape/tape_view.h"

namespace tallivo::ui::test {
namespace {

// The least width that shows `title` whole: the title in bold, as title bars mostly draw it,
// beside a window icon and three buttons, each a line and a half wide, and the frame's ends.
int LeastWidthFor(const QString& title) {
    QFont bold = QApplication::font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    return metrics.horizontalAdvance(title) + 4 * metrics.height() * 3 / 2 + metrics.height();
}

// How one dialog is brought up: through the window's own command.
enum class Opener { kAddNote, kInsertItem, kUnsavedQuestion, kRefusedFile, kOpenTape };

}  // namespace

class DialogTitleTest final : public WindowFixture {
    Q_OBJECT
  private Q_SLOTS:
    void TitleFitsInEveryLanguage_data();
    void TitleFitsInEveryLanguage();
};

void DialogTitleTest::TitleFitsInEveryLanguage_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("opener");
    QTest::addColumn<QString>("dialog");
    const std::pair<Opener, const char*> dialogs[] = {
        {Opener::kAddNote, "dlgAddNote"},
        {Opener::kInsertItem, "dlgInsertItem"},
        {Opener::kUnsavedQuestion, "unsavedTapePrompt"},
        {Opener::kRefusedFile, "documentFault"},
        {Opener::kOpenTape, "openTapeDialog"},
    };
    for (const char* language : {"en", "de", "fr"}) {
        for (const auto& [opener, name] : dialogs) {
            QTest::addRow("%s %s", language, name)
                << QString::fromLatin1(language) << static_cast<int>(opener)
                << QString::fromLatin1(name);
        }
    }
}

void DialogTitleTest::TitleFitsInEveryLanguage() {
    QFETCH(QString, language);
    QFETCH(int, opener);
    QFETCH(QString, dialog);
    const Translations translations(QStringList{language});
    QCOMPARE(translations.Language(), language == QLatin1String("en") ? QString() : language);
    translations.Install();
    QTemporaryDir folder;
    const auto window = OpenWindow();
    QVERIFY(Activate(*window));
    Type(*window, "12+3+");
    window->Controls().tape->Select(0);

    QString title;
    int width = 0;
    AnswerDialog(dialog, [&title, &width](QWidget& shown) {
        title = shown.windowTitle();
        width = shown.width();
        static_cast<QDialog&>(shown).reject();
    });
    const WindowActions& actions = window->Commands().Actions();
    switch (static_cast<Opener>(opener)) {
        case Opener::kAddNote:
            actions[Command::kAddNote].trigger();
            break;
        case Opener::kInsertItem:
            actions[Command::kInsertItem].trigger();
            break;
        case Opener::kUnsavedQuestion:
            QVERIFY(!window->Document().Save(folder.filePath(QStringLiteral("a.tallivo"))));
            Type(*window, "4+");
            actions[Command::kNewTape].trigger();
            break;
        case Opener::kRefusedFile:
            window->OpenFile(folder.filePath(QStringLiteral("missing.tallivo")));
            break;
        case Opener::kOpenTape:
            actions[Command::kOpenTape].trigger();
            break;
    }
    QVERIFY2(!title.isEmpty(), "the dialog showed");
    QVERIFY2(width >= LeastWidthFor(title),
             qPrintable(QStringLiteral("\"%1\": %2 pixels wide, needs %3")
                            .arg(title)
                            .arg(width)
                            .arg(LeastWidthFor(title))));
}

}  // namespace tallivo::ui::test

QTEST_MAIN(tallivo::ui::test::DialogTitleTest)
#include "dialog_title_test.moc"
