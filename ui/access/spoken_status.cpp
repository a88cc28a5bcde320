/*
 * Turns words into notification objects that Qt's accessibility registry holds, while only their
 * ids are kept here, oldest first; Latest and the clean-up find the objects again by id.
 */
#include "ui/access/spoken_status.h"

#include "ui/access/spoken_status_accessible.h"

namespace tallivo::ui {

SpokenStatus::SpokenStatus(QWidget& window) : QWidget(&window) {
    setObjectName(QStringLiteral("spokenStatus"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 0, 0);
}

SpokenStatus::~SpokenStatus() {
    // A note has no QObject whose end would take it along, so it is deleted here by id.
    for (const QAccessible::Id id : notes_) {
        QAccessible::deleteAccessibleInterface(id);
    }
}

void SpokenStatus::Say(const QString& words) {
    if (words.isEmpty() || !QAccessible::isActive()) {
        return;
    }
    // Room is made before the new note is added, so the count never passes kKeptNotes: with 32
    // kept, the 33rd drops the first.
    if (notes_.size() >= kKeptNotes) {
        QAccessible::deleteAccessibleInterface(notes_.front());
        notes_.pop_front();
    }
    auto* note = new SpokenNoteAccessible(*this, words);
    notes_.push_back(QAccessible::registerAccessibleInterface(note));
    // The event goes out only after the note is registered and stored, so a reader that then asks
    // the status bar for its child gets this note.
    QAccessibleEvent shown(note, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

QAccessibleInterface* SpokenStatus::Latest() const {
    return notes_.empty() ? nullptr : QAccessible::accessibleInterface(notes_.back());
}

}  // namespace tallivo::ui
