/*
 * Keeps a flat list of strings for Qt views and brackets every change with the model's begin and
 * end calls.
 */
#include "ui/tape_model.h"

namespace tallivo::ui {

int TapeModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(lines_.size());
}

QVariant TapeModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
        return Line(index.row());
    }
    return {};
}

void TapeModel::Append(QString line) {
    const int row = rowCount();
    // The range is announced before the vector grows, so attached views never meet a row they
    // weren't told of.
    beginInsertRows(QModelIndex(), row, row);
    lines_.push_back(std::move(line));
    endInsertRows();
}

void TapeModel::Clear() {
    beginResetModel();
    lines_.clear();
    endResetModel();
}

}  // namespace tallivo::ui
