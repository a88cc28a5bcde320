#pragma once

#include <QObject>

namespace tallivo::ui {

struct FaceControls;
class DecimalSelector;
class RecordController;
struct RecordChange;

// Shows the record's panel on the face (the display, the two indicators and the memory
// indicator's tooltip) and its decimal setting on the selector, after every change of the
// record that may have changed them.
class FacePanel final : public QObject {
    Q_OBJECT
  public:
    FacePanel(const FaceControls& controls, DecimalSelector& selector,
              const RecordController& controller, QObject* parent);

  private:
    void Show();

    const FaceControls& controls_;
    DecimalSelector& selector_;
    const RecordController& controller_;
};

}  // namespace tallivo::ui
