// "Keep Tape Between Runs": off by default and then without a trace, everything the window
// shows brought back bit for bit, damaged stored tapes set aside, and turning it off.

#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <bit>

#include "session/record_restorer.h"
#include "session/session_file.h"
#include "session/session_format.h"
#include "tape/tape_record.h"
#include "tests/support/version1_writer.h"
#include "tests/support/without_root.h"
#include "tests/ui/panel_snapshot.h"
#include "tests/ui/tape_view_probe.h"
#include "tests/ui/window_fixture.h"
#include "ui/app/session_keeper.h"
#include "ui/commands/window_commands.h"
#include "ui/document/open_document.h"
#include "ui/face/display_note.h"
#include "ui/face/panel_label.h"
#include "ui/tape/tape_view.h"

namespace tallivo::ui::test {
namespace {

// The registers' bits, which the snapshot's decimal text may not tell apart.
QString RegisterBits(const MainWindow& window) {
    const engine::Registers& regs = window.Record().Registers();
    QString bits;
    for (const double value :
         {regs.dblTotal, regs.dblFirst, regs.dblSecond, regs.dblResult, regs.dblMemory}) {
        bits += QString::number(std::bit_cast<quint64>(value), 16) + u' ';
    }
    return bits;
}

QString Everything(const MainWindow& window) {
    return Snapshot(window) + u'\n' + RegisterBits(window);
}

int CheckedOption(const MainWindow& window) {
    const auto& options = window.Controls().decimalOptions;
    for (std::size_t index = 0; index < options.size(); ++index) {
        if (options.at(index)->isChecked()) {
            return static_cast<int>(index);
        }
    }
    return -1;
}

QMessageBox* StoredTapeNote(const MainWindow& window) {
    auto* note = window.findChild<QMessageBox*>(QStringLiteral("storedTapeNote"));
    return note != nullptr && note->isVisible() ? note : nullptr;
}

// Runs the event loop until the timers started so far without delay have fired: the stored
// tape's note is shown from such a timer.  Qt fires due timers in the order of their ends, and
// of their starts when the ends are equal, so a timer without delay started now fires last.
void RunStartedTimers() {
    QTimer last;
    last.setSingleShot(true);
    bool fired = false;
    QObject::connect(&last, &QTimer::timeout, [&fired] { fired = true; });
    last.start(0);
    QTRY_VERIFY(fired);
}

// The note under the display, while it shows.
QString DisplayNoteText(const MainWindow& window) {
    auto* note = window.findChild<QLabel*>(QStringLiteral("lblDisplayNote"));
    return note != nullptr && note->isVisible() ? note->text() : QString();
}

// The longest wait for what the keeper's timers bring about (a flush, a look at the lock):
// many of their periods, as a loaded machine may stretch each.
constexpr int kSyncWait = 10 * SessionKeeper::kSyncDelayMs;

const QString kKeptElsewhere =
    QStringLiteral("The tape is not being kept: another Tallivo window keeps it");

QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct Stored {
    session::SessionFault fault = session::SessionFault::kNone;
    tape::BaseState session;  // as its operations leave it
};

Stored LoadStored() {
    const auto file =
        session::ReadSessionFile(QFile::encodeName(StoredSessionPath()).toStdString());
    tape::TapeRecord record;
    session::RecordRestorer restorer(record);
    const session::LoadedSession loaded = session::LoadSession(file.bytes, restorer);
    if (loaded.fault == session::SessionFault::kNone) {
        restorer.Finish(loaded.session);
    }
    return Stored{loaded.fault, session::ShownState(record)};
}

// The editor's commands are not what is tested here: the record is corrected through its
// controller directly, as they do.
RecordController& Editable(MainWindow& window) {
    return window.Controller();
}

// The tape with its marks and notes, and the undo history's depth and redo.
QString Corrections(const MainWindow& window) {
    const tape::TapeRecord& record = window.Record();
    const tape::TapeModel& tape = record.Tape();
    QString text;
    for (engine::TapeIndex line = 0; line < tape.Size(); ++line) {
        text += QString::fromStdString(tape.Text(line));
        if (const tape::LineMark* mark = tape.Mark(line)) {
            text +=
                QStringLiteral(" [was ") + QString::fromStdString(mark->was.value_or("-")) + u']';
        }
        if (const std::string* note = tape.Note(line)) {
            text += QStringLiteral(" {") + QString::fromStdString(*note) + u'}';
        }
        text += u'\n';
    }
    return text + QStringLiteral("undo %1 redo %2 ids %3")
                      .arg(record.UndoDepth())
                      .arg(record.CanRedo())
                      .arg(record.Inputs().Empty() ? 0 : record.Inputs().Back().id);
}

// The stored session's folder made to fail writing: as root a small tmpfs over it, filled up
// or mounted read-only; otherwise a file size limit of one byte (the full disk) or the
// folder's permissions (read-only) stand in.
class FailingFolder {
  public:
    enum class Kind { kFull, kReadOnly };

    FailingFolder(Kind kind, const QString& folder)
        : kind_(kind), folder_(QFile::encodeName(folder)) {
        QDir().mkpath(folder);
        mounted_ = ::mount("tmpfs", folder_.constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                           "size=64k,mode=0700") == 0;
        if (!mounted_) {
            qInfo("no tmpfs could be mounted: a stand-in fails the writing");
        }
    }
    ~FailingFolder() {
        Heal();
        if (mounted_) {
            ::umount2(folder_.constData(), MNT_DETACH);
        }
    }
    FailingFolder(const FailingFolder&) = delete;
    FailingFolder& operator=(const FailingFolder&) = delete;

    [[nodiscard]] bool Mounted() const { return mounted_; }
    void Fail() {
        if (kind_ == Kind::kFull && mounted_) {
            QFile filler(QString::fromLocal8Bit(folder_) + QStringLiteral("/filler"));
            if (filler.open(QIODevice::WriteOnly)) {
                while (filler.write(QByteArray(512, 'x')) == 512 && filler.flush()) {
                }
            }
        } else if (kind_ == Kind::kFull) {
            rlimit limit{};
            ::getrlimit(RLIMIT_FSIZE, &saved_);
            limit = saved_;
            limit.rlim_cur = 1;
            std::signal(SIGXFSZ, SIG_IGN);
            ::setrlimit(RLIMIT_FSIZE, &limit);
        } else if (mounted_) {
            QVERIFY(::mount(nullptr, folder_.constData(), nullptr, MS_REMOUNT | MS_RDONLY,
                            nullptr) == 0);
        } else {
            ::chmod(folder_.constData(), 0500);
        }
        failing_ = true;
    }
    void Heal() {
        if (!failing_) {
            return;
        }
        failing_ = false;
        if (kind_ == Kind::kFull && mounted_) {
            QFile::remove(QString::fromLocal8Bit(folder_) + QStringLiteral("/filler"));
        } else if (kind_ == Kind::kFull) {
            ::setrlimit(RLIMIT_FSIZE, &saved_);
        } else if (mounted_) {
            ::mount(nullptr, folder_.constData(), nullptr, MS_REMOUNT, nullptr);
        } else {
            ::chmod(folder_.constData(), 0700);
        }
    }
    // What the note says while it fails.
    [[nodiscard]] QString Reason() const {
        if (kind_ == Kind::kReadOnly) {
            return QStringLiteral("its folder is read-only");
        }
        return mounted_ ? QStringLiteral("the disk is full")
                        : QStringLiteral("the file may grow no larger");
    }

  private:
    Kind kind_;
    QByteArray folder_;
    bool mounted_ = false;
    bool failing_ = false;
    rlimit saved_{};
};

class SessionTest : public WindowFixture {
    Q_OBJECT
  private:
    // Clicks `button` of the next question, a message box without a name of its own.
    void AnswerNextQuestion(QMessageBox::StandardButton button) {
        AnswerDialog(QString(), [button](QWidget& dialog) {
            qobject_cast<QMessageBox*>(&dialog)->button(button)->click();
        });
    }
    void KeepTapeInSettings(int decimals) const {
        WriteSettingsFile("[Set]\nKeepTape=true\nDP=" + QByteArray::number(decimals) + "\n");
    }
    // A document of typed amounts at `path`, saved by a window that keeps nothing.
    void SaveRoadTape(const QString& path) {
        auto writer = OpenWindow();
        QVERIFY(Activate(*writer));
        Type(*writer, "12+3+");
        QVERIFY(!writer->Document().Save(path).has_value());
    }
    // Puts `bytes` at the stored session's path, making its folder.
    static void PlaceStoredFile(const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(StoredSessionPath()).path());
        QFile file(StoredSessionPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

  private Q_SLOTS:
    void OffByDefaultStoresNothing() {
        auto window = OpenWindow();
        QVERIFY(window->KeepTapeAction() != nullptr);
        QVERIFY(window->KeepTapeAction()->isCheckable());
        QCOMPARE(window->KeepTapeAction()->text(), QStringLiteral("&Keep Tape Between Runs"));
        QVERIFY(!window->KeepTapeAction()->isChecked());
        QVERIFY(Activate(*window));
        Type(*window, "12+3+g");
        window->close();
        window.reset();
        QVERIFY(!QFileInfo::exists(QFileInfo(StoredSessionPath()).path()));
    }

    // With the choice off, whatever stands at the path is never opened: a damaged file is
    // neither read (it would be set aside) nor written.
    void ChoiceOffReadsNoSessionFile() {
        const QByteArray damaged = "not a stored tape";
        PlaceStoredFile(damaged);
        auto window = OpenWindow();
        QVERIFY(Activate(*window));
        Type(*window, "12+");
        RunStartedTimers();
        QVERIFY(StoredTapeNote(*window) == nullptr);
        QCOMPARE(window->Controls().tape->Count(), 1);
        QCOMPARE(FileBytes(StoredSessionPath()), damaged);
        QVERIFY(!QFileInfo::exists(StoredSessionPath() + QStringLiteral(".bad")));
    }

    void BringsBackEverythingTheWindowShowed() {
        KeepTapeInSettings(2);
        QString shown;
        {
            auto window = OpenWindow();
            QVERIFY(window->KeepTapeAction()->isChecked());
            QVERIFY(Activate(*window));
            // A product pending, memory holding a sum, a total on the tape, a line selected by
            // the user, a half-typed entry.
            Type(*window, "12+3+s7>2>g4*2.5=>6*0.1");
            window->Controls().tape->setFocus();
            QTest::keyClick(window->windowHandle(), Qt::Key_Up);
            QTest::keyClick(window->windowHandle(), Qt::Key_Up);
            QCoreApplication::processEvents();
            shown = Everything(*window);
            QVERIFY(window->Controls().tape->Selected() >= 0);
            QVERIFY(window->Record().Registers().strOp == "M");
            // Ends as a kill would: no close, so nothing but the stored session survives.
        }
        const QFileInfo stored(StoredSessionPath());
        QVERIFY(stored.isFile());
        QCOMPARE(static_cast<int>(stored.permissions() & (QFile::ReadGroup | QFile::ReadOther |
                                                          QFile::WriteGroup | QFile::WriteOther)),
                 0);
        auto again = OpenWindow();
        QCOMPARE(Everything(*again), shown);
        QCOMPARE(CheckedOption(*again), 2);
        // And it goes on from there as if never closed.
        QVERIFY(Activate(*again));
        Type(*again, "=");
        QCOMPARE(again->Controls().tape->Line(again->Controls().tape->Count() - 2).trimmed(),
                 QStringLiteral("=   0.60"));
    }

    // An opened tape, corrected, comes back after a restart as the document it is: the same
    // lines, every typed amount still correctable, the title with the modified marker.
    void BringsBackAnOpenedTape() {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("road.tallivo"));
        SaveRoadTape(path);
        KeepTapeInSettings(2);
        QString shown;
        QString corrected;
        {
            auto window = OpenWindow();
            QVERIFY(window->KeepTapeAction()->isChecked());
            QVERIFY(!window->Document().Open(path).has_value());
            QVERIFY(Activate(*window));
            Type(*window, "5+");
            QVERIFY(!Editable(*window).EditAmount(0, "15", engine::NumberMarks{}));
            corrected = Corrections(*window);
            shown = Everything(*window);
            QVERIFY(window->isWindowModified());
            // Ends as a kill would.
        }
        auto again = OpenWindow();
        QCOMPARE(Corrections(*again), corrected);
        QCOMPARE(Everything(*again), shown);
        QCOMPARE(again->windowTitle(), QStringLiteral("road.tallivo[*] \u2013 Tallivo"));
        QVERIFY(again->isWindowModified());
        QCOMPARE(again->Document().Path(), QFileInfo(path).absoluteFilePath());
        QVERIFY(!again->Record().CheckEditable(0).has_value());
        QVERIFY(!again->Record().CheckEditable(1).has_value());
        // A correction after the restart gives what it gave before it.
        QVERIFY(!Editable(*again).EditAmount(1, "4", engine::NumberMarks{}));
        QVERIFY(Corrections(*again).contains(QStringLiteral("[was")));
    }

    // Turning keeping on after opening a document keeps the document: nothing of it is lost
    // at the next start, and a move of the selection leaves it unmodified.
    void TurningOnAfterAnOpenKeepsTheDocument() {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("road.tallivo"));
        SaveRoadTape(path);
        QString shown;
        {
            auto window = OpenWindow();
            QVERIFY(!window->Document().Open(path).has_value());
            window->KeepTapeAction()->trigger();
            QVERIFY(window->KeepTapeAction()->isChecked());
            Editable(*window).SelectLine(0);
            shown = Everything(*window);
            QVERIFY(!window->isWindowModified());
        }
        auto again = OpenWindow();
        QCOMPARE(Everything(*again), shown);
        QCOMPARE(again->windowTitle(), QStringLiteral("road.tallivo[*] \u2013 Tallivo"));
        QVERIFY(!again->isWindowModified());
        QVERIFY(!again->Record().CheckEditable(0).has_value());
        // Saved now, then changed: the next start says so.
        QVERIFY(Activate(*again));
        Type(*again, "7+");
        again.reset();
        auto third = OpenWindow();
        QVERIFY(third->isWindowModified());
    }

    // A tape that never was a document, a new tape made too, is kept as version 2.
    void UntitledTapeStaysVersionTwo() {
        KeepTapeInSettings(2);
        auto window = OpenWindow();
        QVERIFY(Activate(*window));
        Type(*window, "12+3+");
        window->Document().New();
        Type(*window, "4+");
        const QByteArray stored = FileBytes(StoredSessionPath());
        QCOMPARE(stored.at(static_cast<qsizetype>(session::kSessionMagic.size())),
                 static_cast<char>(session::kSessionVersion));
        QCOMPARE(window->windowTitle(), QStringLiteral("Tallivo"));
    }

    // Corrections, notes and the undo history come back, and Undo and Redo go on from there.
    void BringsBackCorrectionsNotesAndUndo() {
        KeepTapeInSettings(2);
        QString corrected;
        QString redone;
        QString shown;
        {
            auto window = OpenWindow();
            QVERIFY(Activate(*window));
            Type(*window, "12+3+4+t");
            RecordController& record = Editable(*window);
            QVERIFY(!record.EditAmount(0, "15", engine::NumberMarks{}));
            QVERIFY(!record.ChangeSign(1));
            QVERIFY(!record.SetNote(2, "from the invoice"));
            QVERIFY(record.Undo());
            corrected = Corrections(*window);
            QVERIFY(corrected.contains(QStringLiteral("[was")));
            QVERIFY(record.Redo());
            redone = Corrections(*window);
            QVERIFY(record.Undo());
            shown = Everything(*window);
            // Ends as a kill would.
        }
        auto again = OpenWindow();
        QCOMPARE(Corrections(*again), corrected);
        QCOMPARE(Everything(*again), shown);
        // The first line came back correctable, unlike a version 1 file's lines.
        QVERIFY(!again->Record().CheckEditable(0).has_value());
        QVERIFY(Editable(*again).Redo());
        QCOMPARE(Corrections(*again), redone);
        QVERIFY(Editable(*again).Undo());
        QVERIFY(Editable(*again).Undo());
        QVERIFY(!Corrections(*again).contains(QStringLiteral("[was")));
    }

    // A file an older version kept opens as the tape it shows, and is stored again in today's
    // form.
    void OpensAVersionOneFile() {
        KeepTapeInSettings(2);
        tape::BaseState old;
        old.tape = {" +   1.00", " +   2.00"};
        old.panel.selected = 1;
        old.panel.entry = "2.";
        old.registers.intDP = 2;
        old.registers.strFormat = "0.00";
        std::string bytes;
        session::AppendSessionFile(bytes, old);
        PlaceStoredFile(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
        auto window = OpenWindow();
        QCOMPARE(TapeLines(*window->Controls().tape),
                 (QStringList{QStringLiteral(" +   1.00"), QStringLiteral(" +   2.00")}));
        QCOMPARE(window->Controls().tape->Selected(), 1);
        QCOMPARE(window->Controls().display->text(), QStringLiteral("2."));
        QVERIFY(window->Record().CheckEditable(0).has_value());
        const QByteArray stored = FileBytes(StoredSessionPath());
        QCOMPARE(stored.mid(16, 4), QByteArray("\x02\0\0\0", 4));
        QVERIFY(Activate(*window));
        Type(*window, "3+");
        const QStringList shown = TapeLines(*window->Controls().tape);
        window.reset();
        auto again = OpenWindow();
        QCOMPARE(TapeLines(*again->Controls().tape), shown);
    }

    // The records before a cleared tape are replayed too: their lines must not come back.
    void BringsBackOnlyTheLinesAfterAClear() {
        KeepTapeInSettings(2);
        QStringList shown;
        {
            auto window = OpenWindow();
            QVERIFY(Activate(*window));
            Type(*window, "12+3+c4+5+");
            shown = TapeLines(*window->Controls().tape);
        }
        QVERIFY(!shown.isEmpty());
        QVERIFY(shown.filter(QStringLiteral("12")).isEmpty());
        auto again = OpenWindow();
        QCOMPARE(TapeLines(*again->Controls().tape), shown);
        QVERIFY(Activate(*again));
        Type(*again, "6+");
        QCOMPARE(again->Controls().tape->Count(), shown.size() + 1);
    }

    // The decimal setting is part of what is kept, also when the run ends before the close
    // that stores it in the settings.
    void BringsBackTheDecimalSetting() {
        KeepTapeInSettings(2);
        {
            auto window = OpenWindow();
            QVERIFY(Activate(*window));
            window->Controls().decimalOptions.at(3)->click();
            QCOMPARE(window->Record().Registers().intDP, 3);
        }
        auto again = OpenWindow();
        QCOMPARE(again->Record().Registers().intDP, 3);
        QCOMPARE(CheckedOption(*again), 3);
    }

    // A stored file without a panel (empty, only a header, or cut before its base panel)
    // brings back the lines it holds with the decimal setting of the settings file, and is
    // stored again whole, so that the keys typed next come back too.
    void FileWithoutAPanelKeepsTheDecimalSetting_data() {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QStringList>("lines");
        const auto bytesOf = [](const std::string& bytes) {
            return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
        };
        tape::BaseState base;
        base.tape = {" +   1.00", " +   2.00"};
        base.registers.intDP = 2;
        base.registers.strFormat = "0.00";
        std::string whole;
        session::AppendBaseFile(whole, base);
        std::string panelOnly;
        session::AppendBaseFile(panelOnly, tape::BaseState{{}, base.panel, base.registers});
        const std::size_t panelRecord = panelOnly.size() - session::kSessionHeaderSize;
        QTest::newRow("empty") << QByteArray() << QStringList{};
        QTest::newRow("a header only") << bytesOf(session::SessionHeader()) << QStringList{};
        QTest::newRow("an older file's header only")
            << bytesOf(session::SessionHeader(session::kSessionVersion1)) << QStringList{};
        QTest::newRow("cut before the base panel")
            << bytesOf(whole.substr(0, whole.size() - panelRecord))
            << QStringList{QStringLiteral(" +   1.00"), QStringLiteral(" +   2.00")};
    }
    void FileWithoutAPanelKeepsTheDecimalSetting() {
        QFETCH(QByteArray, contents);
        QFETCH(QStringList, lines);
        KeepTapeInSettings(3);
        PlaceStoredFile(contents);
        QStringList shown;
        {
            auto window = OpenWindow();
            QCOMPARE(TapeLines(*window->Controls().tape), lines);
            QCOMPARE(window->Record().Registers().intDP, 3);
            QCOMPARE(CheckedOption(*window), 3);
            QVERIFY(Activate(*window));
            Type(*window, "5+");
            shown = TapeLines(*window->Controls().tape);
            QCOMPARE(shown.size(), lines.size() + 1);
        }
        QCOMPARE(StoredDecimalText(), QStringLiteral("3"));
        auto again = OpenWindow();
        again->show();
        RunStartedTimers();
        QVERIFY(StoredTapeNote(*again) == nullptr);
        QCOMPARE(TapeLines(*again->Controls().tape), shown);
        QCOMPARE(again->Record().Registers().intDP, 3);
    }

    void DamagedStoredTapeIsSetAside_data() {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QString>("kind");
        std::string valid;
        tape::BaseState state;
        state.tape = {" +   1.00", " +   2.00", " +   3.00"};
        session::AppendSessionFile(valid, state);
        QByteArray good(valid.data(), static_cast<qsizetype>(valid.size()));
        QByteArray flipped = good;
        flipped[static_cast<qsizetype>(session::kSessionHeaderSize + 14)] ^= 0x20;
        std::string current;
        session::AppendBaseFile(current, {});
        QByteArray newer(current.data(), static_cast<qsizetype>(current.size()));
        newer[16] = static_cast<char>(session::kKeptSessionVersion + 1);
        QTest::newRow("byte flipped in the tape") << flipped << "file";
        QTest::newRow("a newer version") << newer << "file";
        QTest::newRow("not a stored tape") << QByteArray("[Set]\nDP=2\n") << "file";
        QTest::newRow("cut inside the header") << good.left(9) << "file";
        QTest::newRow("a folder") << QByteArray() << "folder";
        QTest::newRow("a FIFO") << QByteArray() << "fifo";
    }
    void DamagedStoredTapeIsSetAside() {
        QFETCH(QByteArray, contents);
        QFETCH(QString, kind);
        KeepTapeInSettings(2);
        const QString path = StoredSessionPath();
        QDir().mkpath(QFileInfo(path).path());
        if (kind == u"file") {
            PlaceStoredFile(contents);
        } else if (kind == u"folder") {
            QVERIFY(QDir().mkpath(path));
        } else {
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        }
        {
            auto window = OpenWindow();
            QCOMPARE(window->Controls().tape->Count(), 0);
            window->show();
            QTRY_VERIFY(StoredTapeNote(*window) != nullptr);
            QVERIFY(StoredTapeNote(*window)->text().contains(path + QStringLiteral(".bad")));
            StoredTapeNote(*window)->close();
            const QFileInfo aside(path + QStringLiteral(".bad"));
            QVERIFY(aside.exists());
            if (kind == u"file") {
                QCOMPARE(FileBytes(aside.filePath()), contents);
            }
            // Keeping goes on in a fresh file.
            QVERIFY(Activate(*window));
            Type(*window, "5+");
        }
        QCOMPARE(LoadStored().fault, session::SessionFault::kNone);
        auto again = OpenWindow();
        again->show();
        RunStartedTimers();
        QVERIFY2(StoredTapeNote(*again) == nullptr, "said once only");
        QCOMPARE(again->Controls().tape->Count(), 1);
    }

    void EarlierBadFileIsNeverReplaced() {
        KeepTapeInSettings(2);
        PlaceStoredFile("first damaged");
        { auto window = OpenWindow(); }
        PlaceStoredFile("second damaged");
        auto window = OpenWindow();
        window->show();
        QTRY_VERIFY(StoredTapeNote(*window) != nullptr);
        StoredTapeNote(*window)->close();
        QCOMPARE(FileBytes(StoredSessionPath() + QStringLiteral(".bad")), "first damaged");
        QCOMPARE(FileBytes(StoredSessionPath() + QStringLiteral(".bad.2")), "second damaged");
    }

    void TurningOnStoresTheTapeShown() {
        auto window = OpenWindow();
        QVERIFY(Activate(*window));
        Type(*window, "12+3+");
        window->KeepTapeAction()->trigger();
        QVERIFY(window->KeepTapeAction()->isChecked());
        QCOMPARE(StoredKeepText(), QStringLiteral("true"));
        const Stored stored = LoadStored();
        QCOMPARE(stored.fault, session::SessionFault::kNone);
        QCOMPARE(static_cast<int>(stored.session.tape.size()), window->Controls().tape->Count());
        QCOMPARE(QString::fromStdString(stored.session.panel.entry),
                 window->Controls().display->text());
    }

    void TurningOffAndForgettingDeletesTheStoredTape() {
        KeepTapeInSettings(2);
        auto window = OpenWindow();
        QVERIFY(Activate(*window));
        Type(*window, "12+");
        QVERIFY(QFileInfo::exists(StoredSessionPath()));
        AnswerNextQuestion(QMessageBox::Yes);
        window->KeepTapeAction()->trigger();
        QVERIFY(!window->KeepTapeAction()->isChecked());
        QVERIFY(!QFileInfo::exists(StoredSessionPath()));
        QCOMPARE(StoredKeepText(), QStringLiteral("false"));
        Type(*window, "3+");
        QVERIFY(!QFileInfo::exists(StoredSessionPath()));
    }

    // Not forgetting leaves the stored tape as it stood when the choice went off; the next
    // start, with the choice off, shows an empty tape and leaves it alone.
    void TurningOffAndKeepingLeavesTheStoredTapeAsItWas() {
        KeepTapeInSettings(2);
        QByteArray before;
        {
            auto window = OpenWindow();
            QVERIFY(Activate(*window));
            Type(*window, "12+");
            AnswerNextQuestion(QMessageBox::No);
            window->KeepTapeAction()->trigger();
            before = FileBytes(StoredSessionPath());
            QVERIFY(!before.isEmpty());
            Type(*window, "3+4+");
        }
        QCOMPARE(FileBytes(StoredSessionPath()), before);
        auto again = OpenWindow();
        QCOMPARE(again->Controls().tape->Count(), 0);
        QCOMPARE(FileBytes(StoredSessionPath()), before);
    }

    // A lock file that cannot be made at the start (a folder stands in its place) is made and
    // held at a later flush once it can be; unless another window has taken the lock
    // meanwhile, which then keeps the tape while this one says so and stops keeping.
    void TakesTheLockOnceItsFileCanBeMade_data() {
        QTest::addColumn<bool>("otherWindowLocksMeanwhile");
        QTest::newRow("lock free") << false;
        QTest::newRow("another window locked meanwhile") << true;
    }
    void TakesTheLockOnceItsFileCanBeMade() {
        QFETCH(bool, otherWindowLocksMeanwhile);
        KeepTapeInSettings(2);
        const QString lockPath = StoredSessionPath() + QStringLiteral(".lock");
        QVERIFY(QDir().mkpath(lockPath));
        const std::string path = QFile::encodeName(StoredSessionPath()).toStdString();
        auto window = OpenWindow();
        QVERIFY(Activate(*window));
        Type(*window, "1+");
        QVERIFY(window->KeepTapeAction()->isChecked());
        QVERIFY(!session::SessionLock::HeldElsewhere(path));
        QVERIFY(QDir(lockPath).removeRecursively());
        session::SessionLock other;
        if (otherWindowLocksMeanwhile) {
            QCOMPARE(other.Take(path), session::SessionLock::State::kTaken);
        }
        Type(*window, "2+");
        if (otherWindowLocksMeanwhile) {
            QTRY_COMPARE_WITH_TIMEOUT(DisplayNoteText(*window), kKeptElsewhere, kSyncWait);
            QVERIFY(!window->KeepTapeAction()->isEnabled());
            QVERIFY(!window->KeepTapeAction()->isChecked());
            other.Release();
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(session::SessionLock::HeldElsewhere(path), kSyncWait);
        }
    }

    // Two windows with the tape kept: the first keeps it, the second keeps nothing, says so
    // once and offers no choice, and nothing of the second mixes into the stored tape.
    void SecondWindowKeepsNothingAndSaysSo() {
        KeepTapeInSettings(2);
        QStringList kept;
        {
            auto first = OpenWindow();
            QVERIFY(Activate(*first));
            Type(*first, "1+2+");
            auto second = OpenWindow();
            QVERIFY(Activate(*second));
            QCOMPARE(second->Controls().tape->Count(), 0);
            QTRY_COMPARE(DisplayNoteText(*second), kKeptElsewhere);
            QVERIFY(DisplayNoteText(*first).isEmpty());
            QVERIFY(!second->KeepTapeAction()->isEnabled());
            QVERIFY(!second->KeepTapeAction()->isChecked());
            QVERIFY(first->KeepTapeAction()->isEnabled());
            Type(*second, "500+");
            QVERIFY(Activate(*first));
            Type(*first, "3+");
            QVERIFY(Activate(*second));
            Type(*second, "700+");
            kept = TapeLines(*first->Controls().tape);
            QCOMPARE(kept.size(), 3);
        }
        const Stored stored = LoadStored();
        QCOMPARE(stored.fault, session::SessionFault::kNone);
        auto again = OpenWindow();
        QCOMPARE(TapeLines(*again->Controls().tape), kept);
        QVERIFY(again->KeepTapeAction()->isEnabled());
        QVERIFY(again->KeepTapeAction()->isChecked());
        again->show();
        // The lock is taken: whatever the start had to say is said by the timers it started.
        QVERIFY(session::SessionLock::HeldElsewhere(
            QFile::encodeName(StoredSessionPath()).toStdString()));
        RunStartedTimers();
        QVERIFY(DisplayNoteText(*again).isEmpty());
    }

    // Once the keeping window has gone, the second offers the choice again, and turning it on
    // keeps its own tape from then on.
    void ChoiceComesBackWhenTheKeeperCloses() {
        KeepTapeInSettings(2);
        auto first = OpenWindow();
        QVERIFY(Activate(*first));
        Type(*first, "1+");
        auto second = OpenWindow();
        QVERIFY(Activate(*second));
        Type(*second, "5+6+");
        QVERIFY(!second->KeepTapeAction()->isEnabled());
        first.reset();
        QTRY_VERIFY_WITH_TIMEOUT(second->KeepTapeAction()->isEnabled(), kSyncWait);
        QVERIFY(!second->KeepTapeAction()->isChecked());
        second->KeepTapeAction()->trigger();
        QVERIFY(second->KeepTapeAction()->isChecked());
        Type(*second, "7+");
        const QStringList shown = TapeLines(*second->Controls().tape);
        second.reset();
        auto again = OpenWindow();
        QCOMPARE(TapeLines(*again->Controls().tape), shown);
    }

    // Keys go on working while nothing can be written; the note says so once and once again
    // when writing works again, and then the stored tape is everything the window shows.
    void KeepingThatFailsIsSaidAndRecovered_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("failFromStart");
        QTest::newRow("disk full while typing")
            << static_cast<int>(FailingFolder::Kind::kFull) << false;
        QTest::newRow("folder read-only from the start")
            << static_cast<int>(FailingFolder::Kind::kReadOnly) << true;
    }
    void KeepingThatFailsIsSaidAndRecovered() {
        QFETCH(int, kind);
        QFETCH(bool, failFromStart);
        KeepTapeInSettings(2);
        FailingFolder folder(static_cast<FailingFolder::Kind>(kind),
                             QFileInfo(StoredSessionPath()).path());
        if (!folder.Mounted() && tallivo::test::RootCasesRequired()) {
            QFAIL("no tmpfs could be mounted, though TALLIVO_REQUIRE_ROOT=1");
        }
        if (failFromStart) {
            folder.Fail();
        }
        auto window = OpenWindow();
        // Every note as it is said: a note lives a few seconds, and the typing takes longer
        // on a loaded machine.
        QStringList said;
        connect(&window->Commands().Note(), &DisplayNote::NoteShown, this,
                [&said](const QString& note) { said << note; });
        QVERIFY(Activate(*window));
        Type(*window, "1+2+");
        if (!failFromStart) {
            folder.Fail();
        }
        const QString failed = QStringLiteral("The tape is not being kept: ") + folder.Reason();
        // Each key stores a few bytes: enough of them to pass the page the file has already.
        for (int n = 0; n < 40; ++n) {
            Type(*window, "3333333333+");
        }
        QTRY_COMPARE_WITH_TIMEOUT(said, QStringList{failed}, kSyncWait);
        QCOMPARE(window->Controls().tape->Count(), 42);
        folder.Heal();
        QTRY_COMPARE_WITH_TIMEOUT(
            said, (QStringList{failed, QStringLiteral("The tape is being kept again")}), kSyncWait);
        Type(*window, "4+");
        const QStringList shown = TapeLines(*window->Controls().tape);
        window.reset();
        auto again = OpenWindow();
        QCOMPARE(TapeLines(*again->Controls().tape), shown);
    }

  private:
    [[nodiscard]] QString StoredKeepText() const {
        return QSettings(SettingsFilePath(), QSettings::IniFormat)
            .value(QString::fromLatin1(kKeepTapeKey))
            .toString();
    }
};

}  // namespace
}  // namespace tallivo::ui::test

QTEST_MAIN(tallivo::ui::test::SessionTest)
#include "session_test.moc"
