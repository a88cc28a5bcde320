// The decimal selector and the setting that outlives a run.

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRadioButton>
#include <QSettings>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>

#include "tests/support/without_root.h"
#include "tests/ui/window_fixture.h"
#include "ui/face/click_label.h"
#include "ui/face/panel_label.h"
#include "ui/settings/decimal_setting.h"
#include "ui/settings/save_folder_setting.h"
#include "ui/tape/tape_view.h"

namespace tallivo::ui::test {
namespace {

// The selected option button, or -1 for none and -2 for more than one.
int CheckedOption(const MainWindow& window) {
    const auto& options = window.Controls().decimalOptions;
    int checked = -1;
    for (std::size_t index = 0; index < options.size(); ++index) {
        if (options.at(index)->isChecked()) {
            checked = checked == -1 ? static_cast<int>(index) : -2;
        }
    }
    return checked;
}

// A close that stores the setting waits at most kSettingsLockWait for the lock; this bound
// leaves seconds more for a slow build on a busy machine, yet is far below the time a close
// that waited for the lock to be let go would take (kLockHeldFor).
constexpr qint64 kCloseLimitMs = kSettingsLockWait.count() + 5000;
constexpr std::chrono::seconds kLockHeldFor{60};

void ClickDecimalLabel(MainWindow& window, int setting) {
    QTest::mouseClick(
        window.windowHandle(), Qt::LeftButton, Qt::NoModifier,
        window.Controls().decimalLabels.at(static_cast<std::size_t>(setting))->geometry().center());
}

// How long closing `window` takes, in milliseconds.
qint64 TimedClose(MainWindow& window) {
    QElapsedTimer timer;
    timer.start();
    window.close();
    return timer.elapsed();
}

// The number of a process that has ended.
qint64 EndedProcessId() {
    QProcess process;
    process.start(QStringLiteral("true"), {});
    process.waitForStarted();
    const qint64 id = process.processId();
    process.waitForFinished();
    return id;
}

// What a QSettings writer puts in its lock file: process number, program name, host name.
QByteArray LockFileText(qint64 processId) {
    return QByteArray::number(processId) + '\n' + QCoreApplication::applicationName().toUtf8() +
           '\n' + QSysInfo::machineHostName().toUtf8() + '\n';
}

// While it lives, the process acts with the rights of "nobody" (its real and effective user,
// as access() goes by the real one), when it runs as root: root writes a file without write
// permission.  The saved user stays root, so the destructor can take root back.
class ActingAsNobody {
  public:
    ActingAsNobody() {
        const passwd* nobody = tallivo::test::Nobody();
        if (::geteuid() == 0 && nobody != nullptr &&
            ::setresuid(nobody->pw_uid, nobody->pw_uid, 0) == 0) {
            dropped_ = true;
        }
    }
    ~ActingAsNobody() {
        if (dropped_) {
            [[maybe_unused]] const int back = ::setresuid(0, 0, 0);
        }
    }
    ActingAsNobody(const ActingAsNobody&) = delete;
    ActingAsNobody& operator=(const ActingAsNobody&) = delete;

    // Whether the process now lacks root's rights.
    [[nodiscard]] static bool WithoutRoot() { return ::geteuid() != 0 && ::getuid() != 0; }

  private:
    bool dropped_ = false;
};

// Gives `paths` to "nobody" when running as root.
bool GiveToNobody(const QStringList& paths) {
    return std::all_of(paths.begin(), paths.end(), [](const QString& path) {
        return tallivo::test::GiveToNobody(QFile::encodeName(path).toStdString());
    });
}

// Waits until `stop` is requested or `limit` has passed.
void WaitForStop(const std::stop_token& stop, std::chrono::milliseconds limit) {
    std::mutex mutex;
    std::condition_variable_any wake;
    std::unique_lock lock(mutex);
    wake.wait_for(lock, stop, limit, [] { return false; });
}

}  // namespace

class DecimalSettingTest final : public WindowFixture {
    Q_OBJECT
  private Q_SLOTS:
    void FirstRunStartsInFloatAndStoresIt();
    void ChoiceSurvivesCloseAndNewWindow_data();
    void ChoiceSurvivesCloseAndNewWindow();
    void ChoiceShowsFromTheNextKey();
    void DamagedStoredValueStartsInFloat_data();
    void DamagedStoredValueStartsInFloat();
    void UnusableStoreNeverBlocksTheClose_data();
    void UnusableStoreNeverBlocksTheClose();
    void HeldLockDropsTheWriteInsteadOfWaiting_data();
    void HeldLockDropsTheWriteInsteadOfWaiting();
    void SettingsFileThatIsNoRegularFileCountsAsAbsent_data();
    void SettingsFileThatIsNoRegularFileCountsAsAbsent();
    void LinkedSettingsFileIsReadAndWrittenThrough();
    void OtherStoredValuesAreKept();
    void SaveFolderIsKeptBesideTheSetting();
};

void DecimalSettingTest::FirstRunStartsInFloatAndStoresIt() {
    auto window = OpenWindow();
    QCOMPARE(window->Record().Registers().intDP, engine::kFloat);
    QCOMPARE(CheckedOption(*window), int{engine::kFloat});
    QVERIFY(window->close());
    QCOMPARE(StoredDecimalText(), QStringLiteral("4"));
}

void DecimalSettingTest::ChoiceSurvivesCloseAndNewWindow_data() {
    QTest::addColumn<bool>("byLabel");
    QTest::addColumn<int>("setting");
    QTest::newRow("label 2") << true << 2;
    QTest::newRow("label 0") << true << 0;
    QTest::newRow("option 3") << false << 3;
    QTest::newRow("option 1") << false << 1;
}

void DecimalSettingTest::ChoiceSurvivesCloseAndNewWindow() {
    QFETCH(bool, byLabel);
    QFETCH(int, setting);
    const auto index = static_cast<std::size_t>(setting);
    {
        auto window = OpenWindow();
        QVERIFY(Activate(*window));
        QWidget* target = byLabel
                              ? static_cast<QWidget*>(window->Controls().decimalLabels.at(index))
                              : window->Controls().decimalOptions.at(index);
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          target->geometry().center());
        QCOMPARE(CheckedOption(*window), setting);
        QCOMPARE(int{window->Record().Registers().intDP}, setting);
        QVERIFY(window->close());
    }
    QCOMPARE(StoredDecimalText(), QString::number(setting));
    const auto reopened = OpenWindow();
    QCOMPARE(CheckedOption(*reopened), setting);
    QCOMPARE(int{reopened->Record().Registers().intDP}, setting);
}

void DecimalSettingTest::ChoiceShowsFromTheNextKey() {
    WriteSettingsFile("[Set]\nDP=2\n");
    const auto window = OpenWindow();
    QVERIFY(Activate(*window));
    for (const engine::KeyNumber key : {1, 2, 17, 3, 17, 20}) {
        ClickKey(*window, key);
    }
    QCOMPARE(window->Controls().display->text(), QStringLiteral("15.00"));
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      window->Controls().decimalLabels.at(0)->geometry().center());
    QCOMPARE(window->Controls().display->text(), QStringLiteral("15.00"));
    for (const engine::KeyNumber key : {12, 7, 17}) {
        ClickKey(*window, key);
    }
    QCOMPARE(window->Controls().tape->Line(window->Controls().tape->Count() - 1),
             QStringLiteral(" +   7"));
}

void DecimalSettingTest::DamagedStoredValueStartsInFloat_data() {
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

void DecimalSettingTest::DamagedStoredValueStartsInFloat() {
    QFETCH(QByteArray, stored);
    WriteSettingsFile("[Set]\nDP=" + stored + "\n");
    auto window = OpenWindow();
    QCOMPARE(window->Record().Registers().intDP, engine::kFloat);
    QCOMPARE(CheckedOption(*window), int{engine::kFloat});
    QVERIFY(window->close());
    QCOMPARE(StoredDecimalText(), QStringLiteral("4"));
}

void DecimalSettingTest::UnusableStoreNeverBlocksTheClose_data() {
    QTest::addColumn<QString>("damage");
    QTest::newRow("settings file is a folder") << QStringLiteral("folder");
    QTest::newRow("settings folder is a file") << QStringLiteral("file");
    // The user's own file, without write permission; written as "nobody" when run as root.
    QTest::newRow("settings file is read-only") << QStringLiteral("read-only");
}

void DecimalSettingTest::UnusableStoreNeverBlocksTheClose() {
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
        QVERIFY(GiveToNobody({QFileInfo(folder).path(), folder, path}));
    }

    auto window = OpenWindow();
    const std::int16_t expected = damage == u"read-only" ? 1 : engine::kFloat;
    QCOMPARE(window->Record().Registers().intDP, expected);
    QVERIFY(Activate(*window));
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      window->Controls().decimalLabels.at(3)->geometry().center());
    QCOMPARE(int{window->Record().Registers().intDP}, 3);
    qint64 closeMs = 0;
    {
        std::optional<ActingAsNobody> nobody;
        if (damage == u"read-only") {
            nobody.emplace();
            QVERIFY(ActingAsNobody::WithoutRoot());
        }
        closeMs = TimedClose(*window);
    }
    QVERIFY2(closeMs < kCloseLimitMs, qPrintable(QStringLiteral("close took %1 ms").arg(closeMs)));
    QVERIFY(!window->isVisible());
    // Nothing was stored, and what stands at the path is left as it was.
    if (damage == u"folder") {
        QVERIFY(QFileInfo(path).isDir());
    } else if (damage == u"file") {
        QVERIFY(QFileInfo(folder).isFile());
        QCOMPARE(QFileInfo(folder).size(), 0);
    } else {
        QCOMPARE(StoredDecimalText(), QStringLiteral("1"));
        QCOMPARE(
            QFile::permissions(path) & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther),
            QFile::Permissions());
    }
}

void DecimalSettingTest::HeldLockDropsTheWriteInsteadOfWaiting_data() {
    QTest::addColumn<QString>("holder");
    QTest::addColumn<QString>("stored");
    // Held: the close goes ahead and the choice of the run is dropped.
    QTest::newRow("flock held on a lock of an ended process") << QStringLiteral("flock") << "1";
    QTest::newRow("lock names a live process") << QStringLiteral("live") << "1";
    // Not held: a lock left behind is taken over and the choice stored.
    QTest::newRow("lock of an ended process") << QStringLiteral("ended") << "3";
}

void DecimalSettingTest::HeldLockDropsTheWriteInsteadOfWaiting() {
    QFETCH(QString, holder);
    QFETCH(QString, stored);
    WriteSettingsFile("[Set]\nDP=1\n");
    const QString lockPath = SettingsFilePath() + QStringLiteral(".lock");
    const QByteArray lockText =
        LockFileText(holder == u"live" ? QCoreApplication::applicationPid() : EndedProcessId());
    const int lockFd = ::open(QFile::encodeName(lockPath).constData(), O_CREAT | O_RDWR, 0644);
    QVERIFY(lockFd >= 0);
    QCOMPARE(::write(lockFd, lockText.constData(), lockText.size()), lockText.size());
    if (holder == u"flock") {
        QCOMPARE(::flock(lockFd, LOCK_EX), 0);
    }
    // Releases the lock at the end of the test, or, should the close wait for it, after a
    // while, so that such a close fails the test instead of hanging it.
    std::jthread release([lockFd](const std::stop_token& stop) {
        WaitForStop(stop, kLockHeldFor);
        ::close(lockFd);
    });

    auto window = OpenWindow();
    QCOMPARE(window->Record().Registers().intDP, std::int16_t{1});
    QVERIFY(Activate(*window));
    ClickDecimalLabel(*window, 3);
    const qint64 closeMs = TimedClose(*window);
    QVERIFY2(closeMs < kCloseLimitMs, qPrintable(QStringLiteral("close took %1 ms").arg(closeMs)));
    QVERIFY(!window->isVisible());
    release.request_stop();
    release.join();
    QCOMPARE(StoredDecimalText(), stored);
    if (holder != u"ended") {
        QFile lock(lockPath);
        QVERIFY2(lock.open(QIODevice::ReadOnly), "another process's lock was removed");
        QCOMPARE(lock.readAll(), lockText);
    }
}

void DecimalSettingTest::SettingsFileThatIsNoRegularFileCountsAsAbsent_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("FIFO") << QStringLiteral("fifo");
    QTest::newRow("link to a FIFO") << QStringLiteral("link to fifo");
    // A null device of the test's own, so a store that wrongly writes through harms no
    // device of the system.  Making one takes root, as on CI.
    QTest::newRow("device") << QStringLiteral("device");
}

void DecimalSettingTest::SettingsFileThatIsNoRegularFileCountsAsAbsent() {
    QFETCH(QString, kind);
    const QString path = SettingsFilePath();
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QString node = path;
    if (kind == u"link to fifo") {
        node = path + QStringLiteral(".fifo");
        QVERIFY(QFile::link(node, path));
    }
    const QByteArray nodeName = QFile::encodeName(node);
    const bool isFifo = kind != u"device";
    if (isFifo) {
        QCOMPARE(::mkfifo(nodeName.constData(), 0600), 0);
    } else if (::mknod(nodeName.constData(), S_IFCHR | 0600, makedev(1, 3)) != 0) {
        if (tallivo::test::RootCasesRequired()) {
            QFAIL("no device could be made, though TALLIVO_REQUIRE_ROOT=1");
        }
        QSKIP("making a device takes root");
    }
    // Whoever opens the FIFO to read is counted and gets a stored setting of 1, instead of
    // blocking for good.
    std::atomic<int> readers{0};
    std::jthread feeder([&readers, nodeName, isFifo](const std::stop_token& stop) {
        while (isFifo && !stop.stop_requested()) {
            const int fd = ::open(nodeName.constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                ++readers;
                constexpr char kStored[] = "[Set]\nDP=1\n";
                [[maybe_unused]] const auto written = ::write(fd, kStored, sizeof kStored - 1);
                ::close(fd);
            }
            WaitForStop(stop, std::chrono::milliseconds(20));
        }
    });

    auto window = OpenWindow();
    QCOMPARE(window->Record().Registers().intDP, engine::kFloat);
    QCOMPARE(CheckedOption(*window), int{engine::kFloat});
    QVERIFY(Activate(*window));
    ClickDecimalLabel(*window, 2);
    const qint64 closeMs = TimedClose(*window);
    QVERIFY2(closeMs < kCloseLimitMs, qPrintable(QStringLiteral("close took %1 ms").arg(closeMs)));
    feeder.request_stop();
    feeder.join();
    QCOMPARE(readers.load(), 0);
    QCOMPARE(QFileInfo(path).isSymLink(), kind == u"link to fifo");
    struct stat status {};
    QCOMPARE(::stat(nodeName.constData(), &status), 0);
    QVERIFY2(isFifo ? S_ISFIFO(status.st_mode) : S_ISCHR(status.st_mode), "replaced by a file");
}

void DecimalSettingTest::LinkedSettingsFileIsReadAndWrittenThrough() {
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath(QStringLiteral("kept.conf"));
    {
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[Set]\nDP=2\n");
    }
    const QString path = SettingsFilePath();
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QVERIFY(QFile::link(target, path));

    auto window = OpenWindow();
    QCOMPARE(window->Record().Registers().intDP, std::int16_t{2});
    QVERIFY(Activate(*window));
    ClickDecimalLabel(*window, 0);
    QVERIFY(window->close());
    QVERIFY(QFileInfo(path).isSymLink());
    QCOMPARE(QSettings(target, QSettings::IniFormat).value(kDecimalSettingKey).toString(),
             QStringLiteral("0"));
}

void DecimalSettingTest::OtherStoredValuesAreKept() {
    WriteSettingsFile("[Set]\nDP=1\nWidth=12\n[Other]\nName=tape\n");
    auto window = OpenWindow();
    QVERIFY(Activate(*window));
    ClickDecimalLabel(*window, 3);
    QVERIFY(window->close());
    const QSettings stored(SettingsFilePath(), QSettings::IniFormat);
    QCOMPARE(stored.value(kDecimalSettingKey).toString(), QStringLiteral("3"));
    QCOMPARE(stored.value(QStringLiteral("Set/Width")).toString(), QStringLiteral("12"));
    QCOMPARE(stored.value(QStringLiteral("Other/Name")).toString(), QStringLiteral("tape"));
}

void DecimalSettingTest::SaveFolderIsKeptBesideTheSetting() {
    WriteSettingsFile("[Set]\nDP=2\n");
    QCOMPARE(LoadSaveFolder(), QString());
    const QString folder = QStringLiteral("/home/someone/Tapes, 2026/\u20ac");
    StoreSaveFolder(folder);
    QCOMPARE(LoadSaveFolder(), folder);
    QCOMPARE(StoredDecimalText(), QStringLiteral("2"));
    // Closing the window stores the decimal setting and keeps the folder.
    auto window = OpenWindow();
    QVERIFY(window->close());
    QCOMPARE(LoadSaveFolder(), folder);
    QCOMPARE(
        QSettings(SettingsFilePath(), QSettings::IniFormat).value(QStringLiteral("Set/SaveFolder")),
        QVariant(folder));
}

}  // namespace tallivo::ui::test

QTEST_MAIN(tallivo::ui::test::DecimalSettingTest)
#include "decimal_setting_test.moc"
