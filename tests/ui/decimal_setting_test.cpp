// The decimal selector and the setting that outlives a run.

#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <QTest>

#include "tests/ui/window_fixture.h"
#include "ui/click_label.h"
#include "ui/decimal_setting.h"
#include "ui/panel_label.h"
#include "ui/tape_view.h"

namespace tallivo::ui::test {
namespace {

// The selected option button, or -1 for none and -2 for more than one.
int CheckedOption(const MainWindow& window) {
    const auto& options = window.controls().decimalOptions;
    int checked = -1;
    for (std::size_t index = 0; index < options.size(); ++index) {
        if (options.at(index)->isChecked()) {
            checked = checked == -1 ? static_cast<int>(index) : -2;
        }
    }
    return checked;
}

}  // namespace

class DecimalSettingTest final : public WindowFixture {
    Q_OBJECT
  private slots:
    void firstRunStartsInFloatAndStoresIt();
    void choiceSurvivesCloseAndNewWindow_data();
    void choiceSurvivesCloseAndNewWindow();
    void choiceShowsFromTheNextKey();
    void damagedStoredValueStartsInFloat_data();
    void damagedStoredValueStartsInFloat();
    void unusableStoreNeverBlocksTheClose_data();
    void unusableStoreNeverBlocksTheClose();
};

void DecimalSettingTest::firstRunStartsInFloatAndStoresIt() {
    auto window = OpenWindow();
    QCOMPARE(window->calculator().registers().intDP, kFloat);
    QCOMPARE(CheckedOption(*window), int{kFloat});
    QVERIFY(window->close());
    QCOMPARE(StoredDecimalText(), QStringLiteral("4"));
}

void DecimalSettingTest::choiceSurvivesCloseAndNewWindow_data() {
    QTest::addColumn<bool>("byLabel");
    QTest::addColumn<int>("setting");
    QTest::newRow("label 2") << true << 2;
    QTest::newRow("label 0") << true << 0;
    QTest::newRow("option 3") << false << 3;
    QTest::newRow("option 1") << false << 1;
}

void DecimalSettingTest::choiceSurvivesCloseAndNewWindow() {
    QFETCH(bool, byLabel);
    QFETCH(int, setting);
    const auto index = static_cast<std::size_t>(setting);
    {
        auto window = OpenWindow();
        QVERIFY(Activate(*window));
        QWidget* target = byLabel
                              ? static_cast<QWidget*>(window->controls().decimalLabels.at(index))
                              : window->controls().decimalOptions.at(index);
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          target->geometry().center());
        QCOMPARE(CheckedOption(*window), setting);
        QCOMPARE(int{window->calculator().registers().intDP}, setting);
        QVERIFY(window->close());
    }
    QCOMPARE(StoredDecimalText(), QString::number(setting));
    const auto reopened = OpenWindow();
    QCOMPARE(CheckedOption(*reopened), setting);
    QCOMPARE(int{reopened->calculator().registers().intDP}, setting);
}

void DecimalSettingTest::choiceShowsFromTheNextKey() {
    WriteSettingsFile("[Set]\nDP=2\n");
    const auto window = OpenWindow();
    QVERIFY(Activate(*window));
    for (const KeyNumber key : {1, 2, 17, 3, 17, 20}) {
        ClickKey(*window, key);
    }
    QCOMPARE(window->controls().display->text(), QStringLiteral("15.00"));
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      window->controls().decimalLabels.at(0)->geometry().center());
    QCOMPARE(window->controls().display->text(), QStringLiteral("15.00"));
    for (const KeyNumber key : {12, 7, 17}) {
        ClickKey(*window, key);
    }
    QCOMPARE(window->controls().tape->Line(window->controls().tape->Count() - 1),
             QStringLiteral(" +   7"));
}

void DecimalSettingTest::damagedStoredValueStartsInFloat_data() {
    QTest::addColumn<QByteArray>("stored");
    QTest::newRow("empty") << QByteArray("");
    QTest::newRow("7") << QByteArray("7");
    QTest::newRow("-1") << QByteArray("-1");
    QTest::newRow("abc") << QByteArray("abc");
    QTest::newRow("2.5") << QByteArray("2.5");
    QTest::newRow("99999999999") << QByteArray("99999999999");
    QTest::newRow("65538, which is 2 cut to 16 bits") << QByteArray("65538");
    QTest::newRow("very long") << QByteArray(1 << 20, '3');
    QTest::newRow("binary") << QByteArray("\x01\xff\xfe", 3);
}

void DecimalSettingTest::damagedStoredValueStartsInFloat() {
    QFETCH(QByteArray, stored);
    WriteSettingsFile("[Set]\nDP=" + stored + "\n");
    auto window = OpenWindow();
    QCOMPARE(window->calculator().registers().intDP, kFloat);
    QCOMPARE(CheckedOption(*window), int{kFloat});
    QVERIFY(window->close());
    QCOMPARE(StoredDecimalText(), QStringLiteral("4"));
}

void DecimalSettingTest::unusableStoreNeverBlocksTheClose_data() {
    QTest::addColumn<QString>("damage");
    QTest::newRow("settings file is a folder") << QStringLiteral("folder");
    QTest::newRow("settings folder is a file") << QStringLiteral("file");
    QTest::newRow("settings file is read-only") << QStringLiteral("read-only");
}

void DecimalSettingTest::unusableStoreNeverBlocksTheClose() {
    QFETCH(QString, damage);
    const QString path = SettingsFilePath();
    const QString folder = QFileInfo(path).path();
    if (damage == u"folder") {
        QVERIFY(QDir().mkpath(path));
    } else if (damage == u"file") {
        QFile blocker(folder);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
    } else {
        WriteSettingsFile("[Set]\nDP=1\n");
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup));
    }

    auto window = OpenWindow();
    const std::int16_t expected = damage == u"read-only" ? 1 : kFloat;
    QCOMPARE(window->calculator().registers().intDP, expected);
    QVERIFY(Activate(*window));
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      window->controls().decimalLabels.at(3)->geometry().center());
    QVERIFY(window->close());
    QVERIFY(!window->isVisible());
}

}  // namespace tallivo::ui::test

QTEST_MAIN(tallivo::ui::test::DecimalSettingTest)
#include "decimal_setting_test.moc"
