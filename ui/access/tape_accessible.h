#pragma once

#include <QAccessibleWidget>
#include <QPointer>
#include <list>
#include <unordered_map>

namespace tallivo::ui {

class TapeView;

// What a screen reader sees of the tape: a list with one list item per line.  The tape
// draws only the lines in view and can hold a million, so an item is made when a reader asks
// for it, and only the most recently asked-for items are kept; an item dropped from the
// keep is made again on the next request.  A reader keeps no items of its own: the bridge
// marks list items transient.
class TapeAccessible final : public QAccessibleWidget {
  public:
    explicit TapeAccessible(TapeView* tape);
    ~TapeAccessible() override;
    TapeAccessible(const TapeAccessible&) = delete;
    TapeAccessible& operator=(const TapeAccessible&) = delete;

    [[nodiscard]] int childCount() const override;
    [[nodiscard]] QAccessibleInterface* child(int index) const override;
    [[nodiscard]] int indexOfChild(const QAccessibleInterface* child) const override;
    [[nodiscard]] QAccessibleInterface* childAt(int x, int y) const override;
    [[nodiscard]] QAccessibleInterface* focusChild() const override;

    // How many line items are kept at most.
    static constexpr std::size_t kKeptLines = 512;
    [[nodiscard]] std::size_t KeptLines() const { return kept_.size(); }

  private:
    struct Kept {
        QAccessible::Id id;
        std::list<int>::iterator use;
    };

    [[nodiscard]] TapeView& Tape() const;

    // Rows by last use, the most recent last.
    mutable std::list<int> uses_;
    mutable std::unordered_map<int, Kept> kept_;
};

// One line of the tape: a list item named by the line's text.  Its description says what the
// paper shows beside the text (speech/key_words.h): an empty line, which the tape writes
// after every grand total, is a blank line; then the line's note, and what a correction
// changed.  The item stands for a
// row, not a text: after the tape is cleared and written again it reads the new line there,
// and it is invalid while the tape is shorter than its row.
class TapeLineAccessible final : public QAccessibleInterface {
  public:
    TapeLineAccessible(TapeView& tape, int row);

    [[nodiscard]] int Row() const { return row_; }

    [[nodiscard]] bool isValid() const override;
    [[nodiscard]] QObject* object() const override { return nullptr; }
    [[nodiscard]] QWindow* window() const override;
    [[nodiscard]] QAccessibleInterface* childAt(int /*x*/, int /*y*/) const override {
        return nullptr;
    }
    [[nodiscard]] QAccessibleInterface* parent() const override;
    [[nodiscard]] QAccessibleInterface* child(int /*index*/) const override { return nullptr; }
    [[nodiscard]] int childCount() const override { return 0; }
    [[nodiscard]] int indexOfChild(const QAccessibleInterface* /*child*/) const override {
        return -1;
    }
    [[nodiscard]] QString text(QAccessible::Text kind) const override;
    void setText(QAccessible::Text /*kind*/, const QString& /*text*/) override {}
    [[nodiscard]] QRect rect() const override;
    [[nodiscard]] QAccessible::Role role() const override { return QAccessible::ListItem; }
    [[nodiscard]] QAccessible::State state() const override;

  private:
    QPointer<TapeView> tape_;
    int row_;
};

}  // namespace tallivo::ui
