// What the traffic log and the card log windows share: a window of its own
// beside the main window, a row of tools above a table of the log, a view
// brought up to date every kRefreshMs while the window is shown, sorted by a
// column on a click on its title, copying the selected rows under the
// columns' titles, and closed() when the user closes it.
#pragma once

#include <QWidget>
#include <initializer_list>
#include <span>

class QAbstractItemModel;
class QPushButton;
class QSortFilterProxyModel;
class QTableView;
class QTimer;

namespace rmt {

class LogWindow : public QWidget {
    Q_OBJECT
public:
    // How often new entries reach the view.
    static constexpr int kRefreshMs = 200;

    QTableView& table() { return *m_table; }
    // Brings the view up to date now, following the end of the log when it
    // was shown there.
    void refresh();

signals:
    void closed();

protected:
    LogWindow(QWidget* parent, const QString& objectName, const QString& title, QSize size);

    // The table shows `model`, one row a log entry, with the column widths.
    void showTable(QAbstractItemModel& model, const QString& objectName,
                   const QString& accessibleName, std::span<const int> widths);
    // The tools in a row above the table; the last one takes the room left.
    void layOut(std::initializer_list<QWidget*> tools);
    // A button of the tools, heard by its caption.
    QPushButton* makeButton(const QString& caption, const QString& objectName, const char* tip);
    // The rows of the table to copy: the selected ones, or all, top down as
    // shown; each a row of the model given to showTable.
    QList<int> rowsToCopy() const;
    // The columns' titles, apart by tabs as the copied rows' cells are.
    QString titleLine() const;

    // The model takes what the log gained; then the texts beside the table
    // follow.
    virtual void refreshModel() = 0;
    virtual void showStatus() = 0;
    // While true, the timer leaves the view as it is.
    virtual bool held() const { return false; }

    void closeEvent(QCloseEvent* event) override;
    // New entries reach the view only while it is shown.
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void widenColumns();

    QTableView* m_table;
    QSortFilterProxyModel* m_sorted; // the order the table shows
    QTimer* m_timer;
};

} // namespace rmt
