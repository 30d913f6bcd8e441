// The traffic log window: every frame the tool sent or received, with time,
// direction, protocol, both ends, length, bytes and meaning. Pause holds the
// view still (the log goes on recording), Clear empties the log, the filter
// keeps the frames of an address; copy and save as text or as a capture.
#pragma once

#include "app/traffic_log_model.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QSortFilterProxyModel;
class QTableView;
class QTimer;

namespace rmt {

class TrafficLogWindow : public QWidget {
    Q_OBJECT
public:
    // How often new frames reach the view.
    static constexpr int kRefreshMs = 200;

    TrafficLogWindow(TrafficRing& ring, QWidget* parent);

    QTableView& table() { return *m_table; }
    // The selected rows, or every shown row when none is selected, as lines.
    QString copyText() const;
    bool saveText(const QString& path, QString* error) const;
    bool savePcapng(const QString& path, QString* error) const;
    // Brings the view up to date now (the timer does it every kRefreshMs).
    void refresh();

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    // New frames reach the view only while it is shown.
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void save(bool capture);
    void showCounts();

    TrafficRing& m_ring;
    TrafficLogModel m_model;
    QSortFilterProxyModel* m_shown;
    QTableView* m_table;
    QPushButton* m_pause;
    QLineEdit* m_filter;
    QLabel* m_counts;
    QTimer* m_timer;
};

} // namespace rmt
