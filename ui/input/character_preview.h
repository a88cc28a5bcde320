#pragma once

#include <QObject>
#include <functional>
#include <optional>

#include "engine/keys.h"

class QKeyEvent;
class QWidget;

namespace tallivo::ui {

// The character a key press types, as the keyboard map takes it, or nullopt for a key that
// types none: arrows, Tab and Backtab, function keys, Delete, Home/End, the page keys,
// modifiers alone, and shortcuts held with Control, Alt or Meta.  Backspace, Enter and
// Escape type the characters 8, 13 and 27.  The keypad's decimal key types "." whatever the
// keyboard layout puts on it.
[[nodiscard]] std::optional<engine::CharCode> TypedCharacter(const QKeyEvent& event);

// Sees every key press before the focused control does.  A key press that types a
// character is handed to `translate` once and consumed, whether or not it runs a key; any
// other key press goes on to the control, so Tab, the arrows and Delete keep working.
//
// It watches the window and the controls that can take the focus, not the application:
// an application-wide filter would see each key twice (once for the platform window, once
// for the widget).  A key that a control ignores climbs to the window and passes here again,
// but only keys that type no character climb, so none is translated twice.
class CharacterPreview final : public QObject {
    Q_OBJECT
  public:
    using Translate = std::function<void(engine::CharCode&)>;

    CharacterPreview(Translate translate, QObject* parent);

    void Watch(QWidget& widget);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    Translate translate_;
};

}  // namespace tallivo::ui
