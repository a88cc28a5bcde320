#include "ui/input/character_preview.h"

#include <QKeyEvent>
#include <QWidget>
#include <limits>

namespace tallivo::ui {
namespace {

constexpr char16_t kBackspace = 8;
constexpr char16_t kCarriageReturn = 13;
constexpr char16_t kEscape = 27;
constexpr char16_t kDelete = 127;
constexpr char16_t kFirstPrintable = 32;
constexpr engine::CharCode kDecimalPoint = '.';

bool IsShortcut(Qt::KeyboardModifiers modifiers) {
    // Control and Alt together are AltGr on some platforms, which types characters.
    const bool altGr =
        modifiers.testFlag(Qt::ControlModifier) && modifiers.testFlag(Qt::AltModifier);
    return !altGr && (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

}  // namespace

std::optional<engine::CharCode> TypedCharacter(const QKeyEvent& event) {
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    if (modifiers.testFlag(Qt::KeypadModifier) &&
        (event.key() == Qt::Key_Period || event.key() == Qt::Key_Comma)) {
        return kDecimalPoint;
    }
    if (IsShortcut(modifiers) || event.text().isEmpty()) {
        return std::nullopt;
    }
    const char16_t code = event.text().front().unicode();
    const bool typesControlCharacter =
        code == kBackspace || code == kCarriageReturn || code == kEscape;
    if (!typesControlCharacter && (code < kFirstPrintable || code == kDelete)) {
        return std::nullopt;  // Tab, Delete and the like move or edit; they type nothing
    }
    // A character beyond the 16-bit signed range is in no row of the map; 0 stands for it.
    if (code > std::numeric_limits<engine::CharCode>::max()) {
        return engine::CharCode{0};
    }
    return static_cast<engine::CharCode>(code);
}

CharacterPreview::CharacterPreview(Translate translate, QObject* parent)
    : QObject(parent), translate_(std::move(translate)) {}

void CharacterPreview::Watch(QWidget& widget) {
    widget.installEventFilter(this);
}

bool CharacterPreview::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return QObject::eventFilter(watched, event);
    }
    std::optional<engine::CharCode> code = TypedCharacter(*static_cast<QKeyEvent*>(event));
    if (!code) {
        return false;
    }
    translate_(*code);
    return true;
}

}  // namespace tallivo::ui
