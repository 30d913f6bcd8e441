// A table over a log that only grows between clears, shown in batches: each
// refresh adds the new rows at the end, or shows the log anew when rows it
// showed have gone. Its columns are those of the log's Column enumeration
// (up to Column::Count), titled by the log's own function.
#pragma once

#include "site/terminal_text.h"

#include <QAbstractTableModel>
#include <algorithm>
#include <functional>

namespace rmt {

class BatchTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    template <class Column>
    BatchTableModel(QString (*title)(Column), QObject* parent)
        : QAbstractTableModel(parent), m_columns(static_cast<int>(Column::Count)),
          m_title([title](int section) { return title(static_cast<Column>(section)); }) {}

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : m_rows;
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : m_columns;
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
            return {};
        return m_title(section);
    }

    // The most characters a cell shows: wider than any screen, so the view
    // never lays out (nor elides) megabytes of text in one cell.
    static constexpr qsizetype kLongestCell = 1000;
    // The text as one line of a cell: a control character a peer sent (a
    // card's CR or ESC) written out as the command line writes it, so that
    // no row grows a second line; cut to kLongestCell characters at most,
    // ending in "…".
    static QString fitCell(const QString& text) {
        const QString shown =
            std::any_of(text.begin(), text.end(),
                        [](QChar c) { return c.category() == QChar::Other_Control; })
                ? QString::fromStdString(terminalText(text.toStdString()))
                : text;
        return shown.size() <= kLongestCell ? shown : shown.left(kLongestCell - 1) + u'…';
    }

protected:
    int shownRows() const { return m_rows; }
    // Whether `index` is a cell of a row shown.
    bool shows(const QModelIndex& index) const { return index.isValid() && index.row() < m_rows; }
    // The log holds `size` rows now, of `recorded` ever recorded; `onlyAdded`:
    // the rows shown so far are still its first ones. False, and nothing
    // happens, while neither has changed.
    bool showRows(int size, quint64 recorded, bool onlyAdded) {
        if (recorded == m_recorded && size == m_rows)
            return false;
        m_recorded = recorded;
        if (onlyAdded && size > m_rows) {
            beginInsertRows({}, m_rows, size - 1);
            m_rows = size;
            endInsertRows();
        } else {
            beginResetModel();
            m_rows = size;
            endResetModel();
        }
        return true;
    }
    // What the log had recorded at the last refresh.
    quint64 recordedShown() const { return m_recorded; }

private:
    int m_columns;
    std::function<QString(int)> m_title;
    int m_rows = 0;
    quint64 m_recorded = 0;
};

} // namespace rmt
