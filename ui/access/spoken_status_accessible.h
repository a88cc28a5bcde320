#pragma once

#include <QAccessibleWidget>
#include <QPointer>

namespace tallivo::ui {

class SpokenStatus;

// What a screen reader sees of the spoken status: a status bar whose one child is the
// notification said last.  Orca reads a notification when it is shown; inside a status bar
// it reads the name alone, without the role, so a key is followed by its words and no more.
class SpokenStatusAccessible final : public QAccessibleWidget {
  public:
    explicit SpokenStatusAccessible(SpokenStatus* status);

    [[nodiscard]] int childCount() const override;
    [[nodiscard]] QAccessibleInterface* child(int index) const override;
    [[nodiscard]] int indexOfChild(const QAccessibleInterface* child) const override;
    [[nodiscard]] QAccessibleInterface* childAt(int /*x*/, int /*y*/) const override {
        return nullptr;
    }

  private:
    [[nodiscard]] const SpokenStatus& Status() const;
};

// One notification, named by the words it says.
class SpokenNoteAccessible final : public QAccessibleInterface {
  public:
    SpokenNoteAccessible(SpokenStatus& status, QString words);

    [[nodiscard]] bool isValid() const override { return !status_.isNull(); }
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
    [[nodiscard]] QRect rect() const override { return {}; }
    [[nodiscard]] QAccessible::Role role() const override { return QAccessible::Notification; }
    [[nodiscard]] QAccessible::State state() const override { return {}; }

  private:
    QPointer<SpokenStatus> status_;
    QString words_;
};

}  // namespace tallivo::ui
