// The traffic log window: every frame the tool sent or received, with time,
// direction, protocol, both ends, length, bytes and meaning. Pause holds the
// view still (the log goes on recording), Clear empties the log, the filter
// keeps the frames of an address; copy and save as text or as a capture.
#pragma once

#include "app/logs/log_window.h"
#include "app/logs/traffic_log_model.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QSortFilterProxyModel;

namespace rmt {

class Notices;

class TrafficLogWindow : public LogWindow {
    Q_OBJECT
public:
    TrafficLogWindow(TrafficRing& ring, Notices& notices, QWidget* parent);

    // The selected rows, or every shown row when none is selected, as lines.
    QString copyText() const;
    bool saveText(const QString& path, QString* error) const;
    bool savePcapng(const QString& path, QString* error) const;

protected:
    void refreshModel() override;
    // The counts of frames recorded and dropped.
    void showStatus() override;
    // Paused.
    bool held() const override;

private:
    void save(bool capture);

    TrafficRing& m_ring;
    Notices& m_notices;
    TrafficLogModel m_model;
    QSortFilterProxyModel* m_shown;
    QPushButton* m_pause;
    QLineEdit* m_filter;
    QLabel* m_counts;
};

} // namespace rmt
