#pragma once

#include <QAccessible>
#include <QString>
#include <QWidget>
#include <deque>

namespace tallivo::ui {

// Where the window says things to a screen reader that no focused control would say: what a
// key brought about, and the notes shown beside the display.  It takes no room and draws
// nothing.  Screen readers see a status bar (spoken_status_accessible.h); each Say shows a
// new notification in it, named by the words, which Orca reads out.
//
// A reader reads an object when it comes to the event, up to a second or more later, so each
// notification keeps its own words: a later Say does not change what an earlier one says.
// The most recent few are kept for readers that are behind.
class SpokenStatus final : public QWidget {
    Q_OBJECT
  public:
    explicit SpokenStatus(QWidget& window);
    ~SpokenStatus() override;
    SpokenStatus(const SpokenStatus&) = delete;
    SpokenStatus& operator=(const SpokenStatus&) = delete;

    // Says `words` when a screen reader listens; an empty text says nothing.
    void Say(const QString& words);
    // The notification said last, or null before the first.
    [[nodiscard]] QAccessibleInterface* Latest() const;

    static constexpr std::size_t kKeptNotes = 32;

  private:
    std::deque<QAccessible::Id> notes_;
};

}  // namespace tallivo::ui
