/*
 * Writes a calculator's visible state and its registers as one text, either from the real window
 * or from a MemoryPanel and the calculator behind it. Both Snapshot overloads only gather values
 * and pass them to Describe, so equal states give equal texts whichever side they come from.
 */
#include "tests/ui/panel_snapshot.h"

#include <QStringList>

#include "engine/calculator.h"
#include "tests/support/memory_panel.h"
#include "ui/app/main_window.h"
#include "ui/face/panel_label.h"
#include "ui/tape/tape_view.h"

namespace tallivo::ui::test {
namespace {

QString RegistersText(const engine::Registers& regs) {
    // 17 significant digits are enough to tell any two different finite doubles apart, so a
    // difference in the last bit still shows.
    const auto number = [](double value) { return QString::number(value, 'g', 17); };
    return QStringLiteral("total=%1 first=%2 second=%3 result=%4 memory=%5 op=%6 dp=%7 fmt=%8")
        .arg(number(regs.dblTotal), number(regs.dblFirst), number(regs.dblSecond),
             number(regs.dblResult), number(regs.dblMemory), QString::fromStdString(regs.strOp),
             QString::number(regs.intDP), QString::fromStdString(regs.strFormat));
}

QString Describe(const QString& entry, const QString& op, const QString& memory,
                 const QString& memoryTip, const QStringList& tape, int selected,
                 const QString& registers) {
    // One arg call fills these places together, so a percent sign and digit inside an entry or
    // tape line is not taken for a place to fill.
    return QStringLiteral("entry=[%1] op=[%2] mem=[%3] memtip=[%4] selected=%5\ntape=[%6]\n%7")
        .arg(entry, op, memory, memoryTip, QString::number(selected), tape.join(u'|'), registers);
}

}  // namespace

QString Snapshot(const MainWindow& window) {
    const FaceControls& controls = window.Controls();
    QStringList tape;
    for (int row = 0; row < controls.tape->Count(); ++row) {
        tape << controls.tape->Line(row);
    }
    return Describe(controls.display->text(), controls.operatorIndicator->text(),
                    controls.memoryIndicator->text(), controls.memoryIndicator->toolTip(), tape,
                    controls.tape->Selected(), RegistersText(window.Record().Registers()));
}

// The calculator must be the one that drives this panel, or the text would mix two states.
QString Snapshot(const MemoryPanel& panel, const engine::Calculator& calculator) {
    QStringList tape;
    for (const std::string& line : panel.Tape()) {
        tape << QString::fromStdString(line);
    }
    return Describe(
        QString::fromStdString(panel.Entry()), QString::fromStdString(panel.OperatorText()),
        QString::fromStdString(panel.MemoryText()), QString::fromStdString(panel.MemoryTooltip()),
        tape, panel.Selected(), RegistersText(calculator.Registers()));
}

}  // namespace tallivo::ui::test
