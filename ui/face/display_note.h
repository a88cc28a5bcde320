#pragma once

#include <QLabel>
#include <QTimer>

namespace tallivo::ui {

// A short note just below the display, telling why a paste changed nothing.  It looks like a
// tooltip but is a child of the window: a tooltip hides at the next key release, which for
// Ctrl+V comes straight after the press.  It lets clicks through to the keys beneath it and
// hides by itself after a few seconds.
class DisplayNote final : public QLabel {
    Q_OBJECT
  public:
    static constexpr int kShownMilliseconds = 4000;

    DisplayNote(const QWidget& display, QWidget& window);

    void Show(const QString& note);

  Q_SIGNALS:
    // Show() was called: each note as it is said, also one that replaces a note still shown.
    void NoteShown(const QString& note);

  private:
    const QWidget& display_;
    QTimer hideTimer_;
};

}  // namespace tallivo::ui
