#pragma once

#include <array>

#include "engine/keys.h"
#include "engine/registers.h"

class QRadioButton;
class QWidget;

namespace tallivo::ui {

class ClickLabel;
class PanelLabel;
class TapeView;

inline constexpr int kDecimalSettings = engine::kFloat + 1;

// The controls that lie on the face, indexed as the calculator names them.  The window owns
// them through Qt's parent chain; these are views onto them.
struct FaceControls {
    std::array<ClickLabel*, engine::key::kCount> keys{};
    PanelLabel* display = nullptr;
    PanelLabel* operatorIndicator = nullptr;
    PanelLabel* memoryIndicator = nullptr;
    TapeView* tape = nullptr;
    std::array<QRadioButton*, kDecimalSettings> decimalOptions{};
    std::array<ClickLabel*, kDecimalSettings> decimalLabels{};
};

// Creates every control of the control table on `face`, in the table's order.
[[nodiscard]] FaceControls BuildFaceControls(QWidget& face);

}  // namespace tallivo::ui
