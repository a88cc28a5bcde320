// The tape as a document in the window: saved and opened again in a fresh window, brought in
// from a text or CSV file, refused files, whether it changed since, and the recent tapes.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <array>
#include <string>

#include "engine/keys.h"
#include "tape/sheet_of_tape.h"
#include "tapefile/tape_text.h"
#include "tests/ui/panel_snapshot.h"
#include "tests/ui/tape_view_probe.h"
#include "tests/ui/window_fixture.h"
#include "ui/document/document_texts.h"
#include "ui/document/open_document.h"
#include "ui/settings/recent_tapes.h"
#include "ui/tape/record_controller.h"
#include "ui/tape/tape_view.h"

namespace tallivo::ui::test {
namespace {

QStringList Notes(const MainWindow& window) {
    QStringList notes;
    const tape::TapeModel& tape = window.Record().Tape();
    for (engine::TapeIndex row = 0; row < tape.Size(); ++row) {
        const std::string* note = tape.Note(row);
        notes.append(note != nullptr ? QString::fromStdString(*note) : QString());
    }
    return notes;
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

}  // namespace

class DocumentTest final : public WindowFixture {
    Q_OBJECT
  private Q_SLOTS:
    void SavedTapeOpensTheSameInAFreshWindow();
    void ChangedSinceSavedFollowsTheRecord();
    void RefusedFileLeavesTheTapeShown_data();
    void RefusedFileLeavesTheTapeShown();
    void TextAndCsvComeInAsANewUntitledTape();
    void AppendedItemsAreOneUndoStep();
    void RecentTapesKeepTheLastEight();
    void EveryDocumentTextIsTranslated();
};

void DocumentTest::SavedTapeOpensTheSameInAFreshWindow() {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("road.tallivo"));
    const auto window = OpenWindow();
    QVERIFY(Activate(*window));
    Type(*window, "12+3-m5*2=");
    QVERIFY(!window->Controller().SetNote(0, "fuel").has_value());
    QVERIFY(!window->Controller().EditAmount(1, "4", engine::NumberMarks{}).has_value());
    window->Controller().SelectLine(1);

    QCOMPARE(window->Document().Save(path), std::optional<QString>());
    QCOMPARE(window->Document().Path(), path);
    QVERIFY(!window->Document().Modified());

    const auto fresh = OpenWindow();
    QCOMPARE(fresh->Document().Open(path), std::optional<QString>());
    QCOMPARE(TapeLines(*fresh->Controls().tape), TapeLines(*window->Controls().tape));
    QCOMPARE(Notes(*fresh), Notes(*window));
    QCOMPARE(Snapshot(*fresh), Snapshot(*window));
    QCOMPARE(fresh->Record().Tape().Mark(1) != nullptr, true);
    QCOMPARE(fresh->Controls().tape->Selected(), 1);
    QCOMPARE(fresh->Document().Path(), path);
    QVERIFY(!fresh->Document().Modified());
    // Opened, it is still correctable.
    QVERIFY(!fresh->Controller().EditAmount(0, "10", engine::NumberMarks{}).has_value());
}

void DocumentTest::ChangedSinceSavedFollowsTheRecord() {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("a.tallivo"));
    const auto window = OpenWindow();
    QVERIFY(Activate(*window));
    Type(*window, "1+2+");
    QVERIFY(!window->Document().Save(path).has_value());

    window->Controller().SelectLine(0);
    QVERIFY2(!window->Document().Modified(), "a move of the selection is no change");
    const std::int16_t decimals = window->Record().Registers().intDP == 2 ? 3 : 2;
    window->Controller().SetDecimals(decimals);
    QVERIFY(window->Document().Modified());

    QVERIFY(!window->Document().Open(path).has_value());
    QVERIFY(!window->Document().Modified());
    QVERIFY(!window->Controller().SetNote(0, "x").has_value());
    QVERIFY(window->Document().Modified());
    QVERIFY(!window->Document().Save(path).has_value());
    QVERIFY(!window->Document().Modified());
    Type(*window, "5+");
    QVERIFY(!window->Document().Save(path).has_value());
    QVERIFY(window->Controller().Undo());
    QVERIFY(window->Document().Modified());

    const std::int16_t shown = window->Record().Registers().intDP;
    window->Document().New();
    QVERIFY(window->Document().Path().isEmpty());
    QVERIFY(!window->Document().Modified());
    QCOMPARE(window->Record().Tape().Size(), 0);
    QCOMPARE(window->Record().Registers().intDP, shown);
}

void DocumentTest::RefusedFileLeavesTheTapeShown_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");  // none: the file is not there
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing") << "gone.tallivo" << QByteArray() << "does not exist";
    QTest::newRow("empty") << "empty.tallivo" << QByteArray("") << "empty";
    QTest::newRow("not a tape") << "other.tallivo" << QByteArray("hello\n") << "not a saved tape";
    QTest::newRow("cut short") << "cut.tallivo" << QByteArray("Tallivo tape 1\n") << "cut short";
    QTest::newRow("text with a word") << "list.txt" << QByteArray("12\n3\nabc\n") << "Line 3";
    QTest::newRow("csv unclosed") << "list.csv" << QByteArray("12\n\"3\n") << "CSV";
    QTest::newRow("a folder") << "folder.tallivo" << QByteArray("/") << "not a file";
}

void DocumentTest::RefusedFileLeavesTheTapeShown() {
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    QTemporaryDir folder;
    const QString path = folder.filePath(name);
    if (bytes == "/") {
        QVERIFY(QDir(folder.path()).mkdir(name));
    } else if (!bytes.isNull()) {
        WriteFile(path, bytes);
    }
    const auto window = OpenWindow();
    QVERIFY(Activate(*window));
    Type(*window, "12+3+");
    const QString before = Snapshot(*window);

    const std::optional<QString> refusal = window->Document().Open(path);

    QVERIFY(refusal.has_value());
    QVERIFY2(refusal->contains(reason), qPrintable(*refusal));
    QCOMPARE(Snapshot(*window), before);
    QVERIFY(window->Document().Path().isEmpty());
    QVERIFY(LoadRecentTapes().isEmpty());
}

void DocumentTest::TextAndCsvComeInAsANewUntitledTape() {
    QTemporaryDir folder;
    const auto window = OpenWindow();
    QVERIFY(Activate(*window));
    Type(*window, "12+3-");
    QVERIFY(!window->Controller().SetNote(1, "refund").has_value());
    const QString csv = folder.filePath(QStringLiteral("road.csv"));
    WriteFile(csv, QByteArray::fromStdString(
                       tapefile::TapeCsv(tape::SheetOf(window->Controller().Tape()))));
    const QString text = folder.filePath(QStringLiteral("road.txt"));
    WriteFile(text, "Amount\n12\n-3\n");

    for (const QString& path : {csv, text}) {
        const auto fresh = OpenWindow();
        QVERIFY(!fresh->Document().Save(folder.filePath(QStringLiteral("x.tallivo"))));
        QCOMPARE(fresh->Document().Open(path), std::optional<QString>());
        QVERIFY(fresh->Document().Path().isEmpty());
        const QStringList lines = TapeLines(*fresh->Controls().tape);
        QCOMPARE(lines.mid(0, 2), TapeLines(*window->Controls().tape).mid(0, 2));
        if (path == csv) {
            QCOMPARE(Notes(*fresh), Notes(*window));
        }
    }
}

void DocumentTest::AppendedItemsAreOneUndoStep() {
    const auto window = OpenWindow();
    QVERIFY(Activate(*window));
    Type(*window, "5+");
    const QStringList before = TapeLines(*window->Controls().tape);
    int heard = 0;
    connect(&window->Controller(), &RecordController::Changed, this,
            [&heard](const RecordChange& change) {
                heard += change.kind == RecordChange::Kind::kAppend ? 1 : 0;
            });
    const std::array amounts{engine::PastedAmount{1, "1"}, engine::PastedAmount{-2, "-2"},
                             engine::PastedAmount{3, "3"}};
    QVERIFY(!window->Controller().AppendItems(amounts).has_value());
    QCOMPARE(heard, 1);
    QCOMPARE(TapeLines(*window->Controls().tape).size(), before.size() + 3);
    QVERIFY(window->Controller().Undo());
    QCOMPARE(TapeLines(*window->Controls().tape), before);
}

void DocumentTest::RecentTapesKeepTheLastEight() {
    QTemporaryDir folder;
    const auto window = OpenWindow();
    QStringList paths;
    for (int file = 0; file < kMaxRecentTapes + 2; ++file) {
        paths.prepend(folder.filePath(QStringLiteral("%1.tallivo").arg(file)));
        QVERIFY(!window->Document().Save(paths.front()).has_value());
    }
    QCOMPARE(LoadRecentTapes(), paths.mid(0, kMaxRecentTapes));
    // Opened again, a tape comes first once.
    QVERIFY(!window->Document().Open(paths.at(3)).has_value());
    QCOMPARE(LoadRecentTapes().front(), paths.at(3));
    QCOMPARE(LoadRecentTapes().count(paths.at(3)), 1);
    QCOMPARE(LoadRecentTapes().size(), kMaxRecentTapes);
    RemoveRecentTape(paths.at(3));
    QVERIFY(!LoadRecentTapes().contains(paths.at(3)));
}

void DocumentTest::EveryDocumentTextIsTranslated() {
    QVERIFY(TranslatesEveryDocumentText());
}

}  // namespace tallivo::ui::test

QTEST_MAIN(tallivo::ui::test::DocumentTest)
#include "document_test.moc"
