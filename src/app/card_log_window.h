// The card log window: every card the readers reported, with the count of
// the last minute; copy and CSV export.
#pragma once

#include "app/card_log_model.h"

#include <QWidget>

class QLabel;
class QTableView;
class QTimer;

namespace rmt {

class CardLogWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRefreshMs = 200;

    CardLogWindow(CardLog& log, QWidget* parent);

    QTableView& table() { return *m_table; }
    // The selected rows, or all, as tab-separated lines.
    QString copyText() const;
    bool exportCsv(const QString& path, QString* error) const;
    // Brings the view and the count of the last minute up to date now.
    void refresh();
    QString recentText() const;

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    CardLog& m_log;
    CardLogModel m_model;
    QTableView* m_table;
    QLabel* m_recent;
    QTimer* m_timer;
};

} // namespace rmt
