// Copy, Copy Tape and Paste through the window's shortcuts and the platform clipboard, and
// what a refused paste shows.

#include <QApplication>
#include <QClipboard>
#include <QLocale>
#include <QTest>
#include <string_view>

#include "engine/paste_text.h"
#include "tests/ui/panel_snapshot.h"
#include "tests/ui/window_fixture.h"
#include "ui/face/display_note.h"
#include "ui/face/panel_label.h"
#include "ui/tape/tape_view.h"

namespace tallivo::ui::test {
namespace {

// The key enters at the window, where Qt matches shortcuts before the focused widget sees it.
// Shortcuts need an active window, which is why the tests call Activate first.
void Shortcut(MainWindow& window, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(window.windowHandle(), key, modifiers);
}

// The clipboard is shared by the whole process and keeps its text between tests, so each test sets
// what it depends on.
QClipboard& Clipboard() {
    return *QGuiApplication::clipboard();
}

QString Display(const MainWindow& window) {
    return window.Controls().display->text();
}

const DisplayNote& Note(const MainWindow& window) {
    // Found by type, so the window must have a DisplayNote among its children.
    return *window.findChild<DisplayNote*>();
}

// Sets the locale that the window reads number marks from, and puts back the old one.
class LocaleScope {
  public:
    // saved_ is initialised before this body runs, and a default-constructed QLocale is the
    // current default, so it holds the old locale by the time the new one is set.
    explicit LocaleScope(const QLocale& locale) { QLocale::setDefault(locale); }
    ~LocaleScope() { QLocale::setDefault(saved_); }
    // A copy would put the old locale back a second time, perhaps after another scope had set its
    // own.
    LocaleScope(const LocaleScope&) = delete;
    LocaleScope& operator=(const LocaleScope&) = delete;

  private:
    QLocale saved_;
};

}  // namespace

class ClipboardTest final : public WindowFixture {
    Q_OBJECT
  private Q_SLOTS:
    void ClipboardRoundTrips();
    void CopyTakesTheEntry();
    void CopyOfAnEmptyEntryLeavesTheClipboardAlone();
    void CopyTapeTakesEveryLineInOrder();
    void CopyTapeOfAnEmptyTapeLeavesTheClipboardAlone();
    void PasteReplacesTheEntry_data();
    void PasteReplacesTheEntry();
    void RefusedPasteChangesNothingAndSaysWhy_data();
    void RefusedPasteChangesNothingAndSaysWhy();
    void ControlKeysAddNoTapeLine_data();
    void ControlKeysAddNoTapeLine();
    void CategoryTablesMatchQt();
};

void ClipboardTest::ClipboardRoundTrips() {
    // Text with a narrow space, a no-break space and a euro sign goes through the clipboard alone
    // first, so a platform fault shows up before the window is involved.
    const QString text = QStringLiteral("1\u202F234,50\u00A0€ (Tallivo)");
    Clipboard().setText(text);
    QCOMPARE(Clipboard().text(), text);

    const auto window = OpenWindow();
    QVERIFY(Activate(*window));
    Clipboard().setText(QStringLiteral("$1,234.50"));
    Shortcut(*window, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(Display(*window), QStringLiteral("1234.5"));
    // Emptied so that the text read next can only have come from the copy.
    Clipboard().clear();
    Shortcut(*window, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(Clipboard().text(), QStringLiteral("1234.5"));
    Shortcut(*window, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(Display(*window), QStringLiteral("1234.5"));
}

// The copy keeps the entry as typed, with its trailing zero: 12.50, not 12.5. It neither ends the
// entry nor writes to the tape.
void ClipboardTest::CopyTakesTheEntry() {
    const auto window = OpenWindow();
    QVERIFY(Activate(*window));
    Type(*window, "12.50");
    Shortcut(*window, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(Clipboard().text(), QStringLiteral("12.50"));
    QCOMPARE(Display(*window), QStringLiteral("12.50"));
    QCOMPARE(window->Controls().tape->Count(), 0);
}

void ClipboardTest::CopyOfAnEmptyEntryLeavesTheClipboardAlone() {
    const auto window = OpenWindow();
    QVERIFY(Activate(*window));
    // A marker text shows that nothing was written; an empty clipboard could not tell a skipped
    // copy from a copy of nothing.
    Clipboard().setText(QStringLiteral("kept"));
    Shortcut(*window, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(Clipboard().text(), QStringLiteral("kept"));
}

void ClipboardTest::CopyTapeTakesEveryLineInOrder() {
    WriteSettingsFile("[Set]\nDP=2\n");
    const auto window = OpenWindow();
    QVERIFY(Activate(*window));
    Type(*window, "12+3+g");
    Shortcut(*window, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    // Every line ends in a newline, the last one too, hence the extra one after the join.
    QCOMPARE(Clipboard().text(), TypicalRoadTape().join(QLatin1Char('\n')) + QLatin1Char('\n'));
    QCOMPARE(window->Controls().tape->Count(), TypicalRoadTape().size());
}

void ClipboardTest::CopyTapeOfAnEmptyTapeLeavesTheClipboardAlone() {
    const auto window = OpenWindow();
    QVERIFY(Activate(*window));
    Clipboard().setText(QStringLiteral("kept"));
    Shortcut(*window, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(Clipboard().text(), QStringLiteral("kept"));
}

void ClipboardTest::PasteReplacesTheEntry_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("clipboard");
    // An empty entry means that the paste must be refused; the test then expects the typed 99 to
    // remain.
    QTest::addColumn<QString>("entry");
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale german(QLocale::German, QLocale::Germany);
    const QLocale french(QLocale::French, QLocale::France);
    QTest::newRow("dollars") << english << "$1,234.50"
                             << "1234.5";
    // In German the point groups thousands and the comma marks decimals, the reverse of the row
    // above.
    QTest::newRow("euros, comma locale") << german << "1.234,50 €"
                                         << "1234.5";
    QTest::newRow("French grouping")
        << french << QString(QStringLiteral("1\u202F234,5")) << "1234.5";
    // A single digit after the point cannot be a group of thousands, so the expected reading is
    // 1.5 and not 15.
    QTest::newRow("one point in a comma locale") << german << "1.5"
                                                 << "1.5";
    QTest::newRow("accountant's negative") << english << "(12.50)"
                                           << "-12.5";
    QTest::newRow("trailing minus") << english << "12.50-"
                                    << "-12.5";
    // Tabs and newlines separate several numbers, and none of them is picked.
    QTest::newRow("spreadsheet row, two cells") << english << "42\t7\n8\t9\n"
                                                << "";
    QTest::newRow("exponent") << english << "1e3"
                              << "1000";
}

void ClipboardTest::PasteReplacesTheEntry() {
    QFETCH(QLocale, locale);
    QFETCH(QString, clipboard);
    QFETCH(QString, entry);
    // Declared before the window, so the locale is in force when the window opens and is put back
    // only after the window is destroyed.
    const LocaleScope scope(locale);
    const auto window = OpenWindow();
    QVERIFY(Activate(*window));
    // An earlier entry tells replacing from appending: a paste that appended 1234.5 would show
    // 991234.5.
    Type(*window, "99");
    Clipboard().setText(clipboard);
    Shortcut(*window, Qt::Key_V, Qt::ControlModifier);
    if (entry.isEmpty()) {
        QCOMPARE(Display(*window), QStringLiteral("99"));
        QVERIFY(Note(*window).isVisible());
        return;
    }
    QCOMPARE(Display(*window), entry);
    QVERIFY(!Note(*window).isVisible());
    // The next digit extends the pasted amount as it extends a typed one.
    Type(*window, "0");
    QCOMPARE(Display(*window), entry + QLatin1Char('0'));
}

void ClipboardTest::RefusedPasteChangesNothingAndSaysWhy_data() {
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("note");
    QTest::newRow("letters") << "abc"
                             << "Not a number: abc";
    QTest::newRow("empty") << ""
                           << "Nothing to paste";
    QTest::newRow("two points") << "1.2.3"
                                << "Not a number: 1.2.3";
    // Well formed but beyond the range of a double, which ends near 1.8e308, so the note differs
    // from the one for text that is no number.
    QTest::newRow("too large") << "1e400"
                               << "Too large: 1e400";
    // The note quotes only the first 24 characters and an ellipsis, however long the clipboard
    // text is.
    QTest::newRow("long text") << QString(100'000, QLatin1Char('x'))
                               << QStringLiteral("Not a number: ") + QString(24, QLatin1Char('x')) +
                                      QStringLiteral("…");
}

void ClipboardTest::RefusedPasteChangesNothingAndSaysWhy() {
    QFETCH(QString, clipboard);
    QFETCH(QString, note);
    WriteSettingsFile("[Set]\nDP=2\n");
    const auto window = OpenWindow();
    QVERIFY(Activate(*window));
    Type(*window, "12+>34");
    // The selected row is set so that a refused paste which moved the selection would be noticed.
    window->Controls().tape->Select(0);
    const QString before = Snapshot(*window);

    Clipboard().setText(clipboard);
    Shortcut(*window, Qt::Key_V, Qt::ControlModifier);

    QCOMPARE(Snapshot(*window), before);
    QCOMPARE(window->Controls().tape->Selected(), 0);
    QVERIFY(Note(*window).isVisible());
    QCOMPARE(Note(*window).text(), note);
    // The note has to sit wholly below the display, leaving the number readable, and let mouse
    // clicks through to what lies under it.
    QVERIFY(Note(*window).geometry().top() > window->Controls().display->geometry().bottom());
    QVERIFY(Note(*window).testAttribute(Qt::WA_TransparentForMouseEvents));
    // Only one row waits for the note to go away, which keeps the others quick. The wait ends as
    // soon as the note hides, and twice the shown time is the limit.
    if (QByteArrayView(QTest::currentDataTag()) == "letters") {
        QTRY_VERIFY_WITH_TIMEOUT(!Note(*window).isVisible(), DisplayNote::kShownMilliseconds * 2);
    }
}

void ClipboardTest::ControlKeysAddNoTapeLine_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    // The column holds the flags type, while a bare Qt::ControlModifier is a plain enumerator and
    // would not match it.
    const Qt::KeyboardModifiers ctrl(Qt::ControlModifier);
    // Each letter types a key that writes to the tape (c Clear All, s Sub Total, p Print,
    // e Clear Entry, g Grand Total) should the shortcut ever reach the keyboard map.
    QTest::newRow("Ctrl+C") << int(Qt::Key_C) << ctrl;
    QTest::newRow("Ctrl+V") << int(Qt::Key_V) << ctrl;
    QTest::newRow("Ctrl+S") << int(Qt::Key_S) << ctrl;
    QTest::newRow("Ctrl+Shift+C") << int(Qt::Key_C) << (Qt::ControlModifier | Qt::ShiftModifier);
    QTest::newRow("Ctrl+G") << int(Qt::Key_G) << ctrl;
    QTest::newRow("Ctrl+E") << int(Qt::Key_E) << ctrl;
}

void ClipboardTest::ControlKeysAddNoTapeLine() {
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    WriteSettingsFile("[Set]\nDP=2\n");
    const auto window = OpenWindow();
    QVERIFY(Activate(*window));
    // Leaves one printed line and an unfinished entry of 5, so a key that slipped through would
    // change the tape or the entry.
    Type(*window, "12+5");
    // Ctrl+V is among the rows, and a valid amount would replace the entry; with this text all
    // rows can expect an unchanged snapshot.
    Clipboard().setText(QStringLiteral("not an amount"));
    const QString before = Snapshot(*window);

    Shortcut(*window, static_cast<Qt::Key>(key), modifiers);

    QCOMPARE(Snapshot(*window), before);
    QCOMPARE(window->Controls().tape->Count(), 1);
    QCOMPARE(printed_, 0);
}

void ClipboardTest::CategoryTablesMatchQt() {
    // Walks every code point up to the last one in Unicode, so a table entry too many fails as
    // surely as one too few.
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        const QChar::Category category = QChar::category(c);
        if (engine::IsCurrencySymbol(c) != (category == QChar::Symbol_Currency) ||
            engine::IsSpaceSeparator(c) != (category == QChar::Separator_Space)) {
            // Stops at the first mismatch and gives its code in at least four hex digits, U+20ac
            // for example. Qt's Unicode version is added because a newer one may assign characters
            // that the tables lack.
            QFAIL(qPrintable(QStringLiteral("U+%1 in Unicode %2")
                                 .arg(static_cast<uint>(c), 4, 16, QLatin1Char('0'))
                                 .arg(static_cast<int>(QChar::currentUnicodeVersion()))));
        }
    }
}

}  // namespace tallivo::ui::test

QTEST_MAIN(tallivo::ui::test::ClipboardTest)
#include "clipboard_test.moc"
