#pragma once

#include <QString>

namespace tallivo {
class MemoryPanel;
}  // namespace tallivo

namespace tallivo::engine {
class Calculator;
}

namespace tallivo::ui {
class MainWindow;
}

namespace tallivo::ui::test {

// Everything a key press can change, written out so that two calculators compare as texts
// and a mismatch shows where they differ.
[[nodiscard]] QString Snapshot(const MainWindow& window);
[[nodiscard]] QString Snapshot(const MemoryPanel& panel, const engine::Calculator& calculator);

}  // namespace tallivo::ui::test
