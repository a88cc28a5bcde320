#pragma once

#include <QAbstractListModel>
#include <QString>
#include <vector>

namespace tallivo::ui {

// The tape's lines in the order they were written.  Appending one line costs the same on a
// tape of a million lines as on an empty one.
class TapeModel final : public QAbstractListModel {
    Q_OBJECT
  public:
    using QAbstractListModel::QAbstractListModel;

    [[nodiscard]] int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;

    void Append(QString line);
    void Clear();
    [[nodiscard]] const QString& Line(int row) const {
        return lines_[static_cast<std::size_t>(row)];
    }

  private:
    std::vector<QString> lines_;
};

}  // namespace tallivo::ui
