// A table over a log that only grows between clears, shown in batches: each
// refresh adds the new rows at the end, or shows the log anew when rows it
// showed have gone.
#pragma once

#include <QAbstractTableModel>

namespace rmt {

class BatchTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : m_rows;
    }

protected:
    int shownRows() const { return m_rows; }
    // The log holds `size` rows now; `onlyAdded`: the rows shown so far are
    // still its first ones.
    void showRows(int size, bool onlyAdded) {
        if (onlyAdded && size > m_rows) {
            beginInsertRows({}, m_rows, size - 1);
            m_rows = size;
            endInsertRows();
        } else {
            beginResetModel();
            m_rows = size;
            endResetModel();
        }
    }

private:
    int m_rows = 0;
};

} // namespace rmt
