// The window in the user's language: which language the environment asks for, every text in
// English where no translation applies, and the German and French windows around a tape, an
// entry and indicators that stay exactly as in English.

#include <QAction>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QTest>
#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "tests/ui/panel_snapshot.h"
#include "tests/ui/window_fixture.h"
#include "ui/app/command_line.h"
#include "ui/commands/window_actions.h"
#include "ui/commands/window_commands.h"
#include "ui/face/click_label.h"
#include "ui/face/display_note.h"
#include "ui/face/panel_label.h"
#include "ui/language/translations.h"
#include "ui/tape/tape_view.h"

using namespace Qt::StringLiterals;

namespace tallivo::ui::test {
namespace {

using Environment = std::map<QByteArray, QString>;

// What `tallivo --help` prints, in the language `translate` gives.
std::optional<CommandLineReply> HelpReply(const Translate& translate = [](const char* english) {
    // Without a translation the help is the English text itself, which serves as the measure for
    // the translated ones.
    return std::string(english);
}) {
    // Laid out like argv, with the program's name before the option.
    const std::array<const char*, 2> help{"tallivo", "--help"};
    const auto outcome = ReadCommandLine(help, "1", {}, translate);
    if (const auto* reply = std::get_if<CommandLineReply>(&outcome)) {
        return *reply;
    }
    // Any other outcome than a reply to print gives nothing, so that callers can check that there
    // was help at all.
    return std::nullopt;
}

// The environment of one row, read through MessageLanguages' own hook.
const Environment* rowEnvironment = nullptr;

// Reads from the map rowEnvironment points to, which each test must set before the call. A
// variable the row does not have gives a null string, and one set to nothing gives an empty one.
QString RowVariable(const char* name) {
    const auto found = rowEnvironment->find(name);
    return found == rowEnvironment->end() ? QString() : found->second;
}

// Pastes from an empty clipboard and gives the note that says why nothing was pasted.
QString EmptyPasteNote(MainWindow& window) {
    QGuiApplication::clipboard()->clear();
    // The shortcut needs an active window, so callers activate theirs first.
    QTest::keyClick(window.windowHandle(), Qt::Key_V, Qt::ControlModifier);
    return window.findChild<DisplayNote*>()->text();
}

// The text as the action has it, with the "&" that marks the access key, so a moved access key is
// noticed too.
QString MenuText(const MainWindow& window, Command command) {
    return window.Commands().Actions()[command].text();
}

// The texts of the face's controls by object name: tooltip, then accessible name.
struct ControlTexts {
    const char* objectName;
    // The blanks at the ends are part of the text and differ from row to row: Recall Memory has
    // none at its end and Subtract from Memory has two. Empty means that the control has no
    // tooltip.
    const char* tooltip;
    // What a screen reader says: without the blanks and without the key given in brackets.
    const char* accessibleName;
};

// Every tooltip character for character, with the name a screen reader gives the control.
constexpr ControlTexts kEnglishControls[] = {
    {"optDP4", " Float ", "Float"},
    {"optDP3", " Fixed 3 ", "Fixed 3"},
    {"optDP2", " Fixed 2 ", "Fixed 2"},
    {"optDP1", " Fixed 1 ", "Fixed 1"},
    {"optDP0", " Fixed 0 ", "Fixed 0"},
    {"lblDP4", " Float ", "Float"},
    {"lblDP3", " Fixed 3 ", "Fixed 3"},
    {"lblDP2", " Fixed 2 ", "Fixed 2"},
    {"lblDP1", " Fixed 1 ", "Fixed 1"},
    {"lblDP0", " Fixed 0 ", "Fixed 0"},
    {"lstOut", "", "Tape"},
    {"lblMem", "", "Memory"},
    {"lblOpr", "", "Operator"},
    {"lblOut", "", "Display"},
    {"lblKey25", " Clear Memory (l) ", "Clear Memory"},
    {"lblKey24", " Recall Memory (r)", "Recall Memory"},
    {"lblKey27", " Backspace ", "Backspace"},
    {"lblKey26", " Print (p) ", "Print"},
    {"lblKey23", " Subtract from Memory (<)  ", "Subtract from Memory"},
    {"lblKey22", " Add to Memory (>) ", "Add to Memory"},
    {"lblKey21", " Sub Total (s) ", "Sub Total"},
    {"lblKey20", " Grand Total (g) ", "Grand Total"},
    {"lblKey19", " Percent ", "Percent"},
    {"lblKey18", " Subtract ", "Subtract"},
    {"lblKey17", " Add ", "Add"},
    {"lblKey16", " Clear All (c) ", "Clear All"},
    {"lblKey15", " Divide ", "Divide"},
    {"lblKey14", " Equals ", "Equals"},
    {"lblKey13", " Times ", "Times"},
    {"lblKey12", " Clear Entry (e) ", "Clear Entry"},
    {"lblKey11", "", "Decimal Point"},
    {"lblKey10", "", "00"},
    {"lblKey0", "", "0"},
    {"lblKey9", "", "9"},
};

// The "&" stands before the access key. The ellipsis is a single character outside Latin-1, which
// is why the test reads these texts as UTF-8.
constexpr std::pair<Command, const char*> kEnglishMenu[] = {
    {Command::kCopy, "&Copy"},
    {Command::kCopyTape, "Copy &Tape"},
    {Command::kPaste, "&Paste"},
    {Command::kPasteAmounts, "Paste A&mounts"},
    {Command::kNewTape, "Ne&w Tape"},
    {Command::kOpenTape, "Open Tape…"},
    {Command::kSaveTape, "&Save Tape"},
    {Command::kSaveTapeAs, "Save Tape &As…"},
    {Command::kPrint, "P&rint…"},
    {Command::kKeepOnTop, "Keep on T&op"},
    {Command::kKeepTape, "&Keep Tape Between Runs"},
};

// Keys that leave a tape, an entry, both indicators and the memory's tooltip: an amount with
// its decimal mark, the memory, a total, and an entry left on the display.
constexpr std::string_view kKeys = "4D5+>12+3+s7";

}  // namespace

// The first two tests take the choice of language in two steps, from environment to a list of
// languages and from the list to a translation. The last two open real windows and go through both
// steps.
class LanguageTest final : public WindowFixture {
    Q_OBJECT
  private Q_SLOTS:
    void MessageLanguages_data();
    void MessageLanguages();
    void ChosenTranslation_data();
    void ChosenTranslation();
    void EveryTextEnglishWithoutTranslation();
    void TranslatedWindow_data();
    void TranslatedWindow();
};

// Rows of variables and the languages they ask for, the most wanted first. An empty list means
// that English stays.
void LanguageTest::MessageLanguages_data() {
    QTest::addColumn<Environment>("environment");
    QTest::addColumn<QStringList>("languages");
    QTest::newRow("nothing set") << Environment{} << QStringList{};
    QTest::newRow("C") << Environment{{"LANG", u"C"_s}} << QStringList{};
    QTest::newRow("C.UTF-8") << Environment{{"LANG", u"C.UTF-8"_s}} << QStringList{};
    // LC_ALL decides over LANG even when it asks for no language at all.
    QTest::newRow("POSIX") << Environment{{"LC_ALL", u"POSIX"_s}, {"LANG", u"de_DE.UTF-8"_s}}
                           << QStringList{};
    // LANGUAGE counts only when the locale is a real one; beside C it is passed over.
    QTest::newRow("LANGUAGE ignored in C")
        << Environment{{"LANG", u"C"_s}, {"LANGUAGE", u"de"_s}} << QStringList{};
    QTest::newRow("German") << Environment{{"LANG", u"de_DE.UTF-8"_s}} << QStringList{u"de"_s};
    // Country, character set and modifier all fall away: de_AT.UTF-8@euro gives de.
    QTest::newRow("Austrian with modifier")
        << Environment{{"LANG", u"de_AT.UTF-8@euro"_s}} << QStringList{u"de"_s};
    QTest::newRow("LC_ALL before LANG")
        << Environment{{"LC_ALL", u"fr_FR.UTF-8"_s}, {"LANG", u"de_DE.UTF-8"_s}}
        << QStringList{u"fr"_s};
    QTest::newRow("LC_MESSAGES before LANG")
        << Environment{{"LC_MESSAGES", u"fr_CA.UTF-8"_s}, {"LANG", u"en_US.UTF-8"_s}}
        << QStringList{u"fr"_s};
    // A variable set to nothing counts as not set, so the search goes on to LANG.
    QTest::newRow("empty LC_ALL skipped")
        << Environment{{"LC_ALL", u""_s}, {"LANG", u"fr_BE.UTF-8"_s}} << QStringList{u"fr"_s};
    // LANGUAGE is a list parted by colons. Its languages come first, in its order, and the
    // locale's own comes last: fr, en, then de.
    QTest::newRow("LANGUAGE first")
        << Environment{{"LANG", u"de_DE.UTF-8"_s}, {"LANGUAGE", u"fr_FR:en"_s}}
        << QStringList{u"fr"_s, u"en"_s, u"de"_s};
}

void LanguageTest::MessageLanguages() {
    QFETCH(Environment, environment);
    QFETCH(QStringList, languages);
    // Points at this row's local map, which lives until the test returns, longer than the call
    // needs it.
    rowEnvironment = &environment;
    // The ui:: is needed: inside the class the bare name means this test slot.
    QCOMPARE(ui::MessageLanguages(&RowVariable), languages);
}

// The first language on the list that can be served wins. An empty result stands for English,
// which needs no translation.
void LanguageTest::ChosenTranslation_data() {
    QTest::addColumn<QStringList>("languages");
    QTest::addColumn<QString>("chosen");
    QTest::newRow("none asked") << QStringList{} << QString();
    QTest::newRow("German") << QStringList{u"de"_s} << u"de"_s;
    QTest::newRow("French") << QStringList{u"fr"_s} << u"fr"_s;
    // English is served by the texts themselves, so it ends the search and German is not reached.
    QTest::newRow("English before German") << QStringList{u"en"_s, u"de"_s} << QString();
    // Dutch is not available and is skipped; French then comes before German by its place in the
    // list.
    QTest::newRow("no Dutch, then French") << QStringList{u"nl"_s, u"fr"_s, u"de"_s} << u"fr"_s;
    QTest::newRow("none known") << QStringList{u"nl"_s, u"ja"_s} << QString();
}

void LanguageTest::ChosenTranslation() {
    QFETCH(QStringList, languages);
    QFETCH(QString, chosen);
    const Translations translations(languages);
    QCOMPARE(translations.Language(), chosen);
}

void LanguageTest::EveryTextEnglishWithoutTranslation() {
    // The fixture runs in the C locale: what main() reads from the environment chooses nothing.
    const Translations translations(ui::MessageLanguages());
    QCOMPARE(translations.Language(), QString());
    // Before the window opens, so that the texts it sets up go through whatever was installed.
    translations.Install();
    const auto window = OpenWindow();
    QVERIFY(Activate(*window));

    for (const ControlTexts& row : kEnglishControls) {
        const auto* control = window->findChild<QWidget*>(QString::fromLatin1(row.objectName));
        // Names the control that was not found, as the row is not otherwise told in a loop.
        QVERIFY2(control != nullptr, row.objectName);
        QCOMPARE(control->toolTip(), QString::fromUtf8(row.tooltip));
        QCOMPARE(control->accessibleName(), QString::fromUtf8(row.accessibleName));
    }
    for (const auto& [command, text] : kEnglishMenu) {
        QCOMPARE(MenuText(*window, command), QString::fromUtf8(text));
    }
    QCOMPARE(EmptyPasteNote(*window), QStringLiteral("Nothing to paste"));
    QCOMPARE(window->windowTitle(), QStringLiteral("Tallivo"));

    // The same way the translated help takes, but with no language chosen: each text must come
    // back unchanged, so the whole output equals the plain English one.
    const auto translated = HelpReply([&translations](const char* english) {
        return translations.Translate("CommandLine", english).toStdString();
    });
    QVERIFY(translated.has_value());
    QCOMPARE(translated->output, HelpReply()->output);
    // A fixed beginning as well, since the comparison above would also hold for two outputs that
    // are wrong in the same way.
    QVERIFY(translated->output.starts_with("Usage: tallivo [--help | --version]\n"));
}

// One row per language, with a sample from each place texts come from: a tooltip, names for a
// screen reader, the menu, a note, Qt's own texts and the command line.
void LanguageTest::TranslatedWindow_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QByteArray>("locale");
    QTest::addColumn<QString>("subTotalTooltip");
    QTest::addColumn<QString>("grandTotalName");
    QTest::addColumn<QString>("memoryName");
    QTest::addColumn<QString>("copyText");
    QTest::addColumn<QString>("pasteNote");
    QTest::addColumn<QString>("qtCancel");
    QTest::addColumn<QString>("helpStart");
    QTest::newRow("German") << "de" << QByteArray("de_DE.UTF-8") << " Zwischensumme (s) "
                            << "Summe"
                            << "Speicher"
                            << "&Kopieren"
                            << "Nichts zum Einfügen"
                            << "Abbrechen"
                            << "Aufruf: tallivo [--help | --version]\n";
    // The help has a no-break space before the colon, as French is set, written as an escape so
    // that it can be told from a plain one.
    QTest::newRow("French") << "fr" << QByteArray("fr_FR.UTF-8") << " Sous-total (s) "
                            << "Total"
                            << "Mémoire"
                            << "&Copier"
                            << "Rien à coller"
                            << "Annuler"
                            << "Utilisation\u00a0: tallivo [--help | --version]\n";
}

// Types the same keys in an English window and in a translated one. The words must differ, while
// the tape, the entry and the indicators must be the same character for character.
void LanguageTest::TranslatedWindow() {
    QFETCH(QString, language);
    QFETCH(QByteArray, locale);
    QFETCH(QString, subTotalTooltip);
    QFETCH(QString, grandTotalName);
    QFETCH(QString, memoryName);
    QFETCH(QString, copyText);
    QFETCH(QString, pasteNote);
    QFETCH(QString, qtCancel);
    QFETCH(QString, helpStart);
    // Two decimals for both windows, written before the first one opens. This is why 4.5 shows as
    // 4.50 on the tape below.
    WriteSettingsFile("[Set]\nDP=2\n");

    // The same keys in English, with "." as the decimal mark of the C locale.
    QString english;
    {
        const auto window = OpenWindow();
        QVERIFY(Activate(*window));
        // The D in the keys stands for the decimal mark: here they become "4.5+>12+3+s7", and in
        // the second window "4,5+>12+3+s7".
        Type(*window, QByteArray(kKeys.data(), kKeys.size()).replace('D', '.').toStdString());
        english = Snapshot(*window);
    }

    // Only after the English window is gone, so that its snapshot was taken wholly in the C
    // locale.
    UseLocale(locale);
    const Environment environment{{"LC_ALL", QString::fromLatin1(locale)}};
    rowEnvironment = &environment;
    const Translations translations(ui::MessageLanguages(&RowVariable));
    // Checked first, so that a language not chosen is told as such and not as a wrong tooltip.
    QCOMPARE(translations.Language(), language);
    translations.Install();
    const auto window = OpenWindow();
    QVERIFY(Activate(*window));
    // The comma of the main keyboard is this locale's decimal mark.
    Type(*window, QByteArray(kKeys.data(), kKeys.size()).replace('D', ',').toStdString());
    QCOMPARE(Snapshot(*window), english);
    // The amount was typed with a comma and still stands on the tape with a point.
    QCOMPARE(window->Controls().tape->Line(0), QStringLiteral(" +   4.50"));

    QCOMPARE(window->Controls().keys.at(21)->toolTip(), subTotalTooltip);
    QCOMPARE(window->Controls().keys.at(20)->accessibleName(), grandTotalName);
    QCOMPARE(window->Controls().memoryIndicator->accessibleName(), memoryName);
    QCOMPARE(MenuText(*window, Command::kCopy), copyText);
    QCOMPARE(EmptyPasteNote(*window), pasteNote);
    // Qt's own dialogs and buttons speak the same language.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), qtCancel);
    // The program's name is not translated.
    QCOMPARE(window->windowTitle(), QStringLiteral("Tallivo"));

    const auto reply = HelpReply([&translations](const char* text) {
        return translations.Translate("CommandLine", text).toStdString();
    });
    QVERIFY(reply.has_value());
    // Compares just the beginning of the help and prints the whole output if that differs.
    QVERIFY2(QString::fromStdString(reply->output).startsWith(helpStart), reply->output.c_str());
}

}  // namespace tallivo::ui::test

// Supplies main(), which sets up the application and runs the slots in the order they are
// declared.
QTEST_MAIN(tallivo::ui::test::LanguageTest)
#include "language_test.moc"
