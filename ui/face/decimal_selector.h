#pragma once

#include <QButtonGroup>
#include <QObject>
#include <cstdint>

namespace tallivo::ui {

struct FaceControls;

// The five option buttons of the decimal setting and the captions under them.  Exactly one
// button is selected.  Every way of selecting a button that was not selected (a click, the
// arrow keys, Select) reports it through `chosen`; a click on a caption reports its setting
// and then selects the button above it.
class DecimalSelector final : public QObject {
    Q_OBJECT
  public:
    DecimalSelector(const FaceControls& controls, QObject* parent);

    // Selects the button of `decimals` (0 to 4); other values select nothing.
    void Select(std::int16_t decimals);
    [[nodiscard]] std::int16_t Selected() const;

  Q_SIGNALS:
    void Chosen(std::int16_t decimals);

  private:
    QButtonGroup group_;
};

}  // namespace tallivo::ui
