// The card log window: every card the readers reported, with the count of
// the last minute; copy and CSV export.
#pragma once

#include "app/logs/card_log_model.h"
#include "app/logs/log_window.h"

class QLabel;

namespace rmt {

class Notices;

// The kept reads as the export writes them: a title row, then one row per
// read, the text fields quoted, each line ended by CR LF.
QString cardLogCsv(const CardLog& log);

class CardLogWindow : public LogWindow {
    Q_OBJECT
public:
    CardLogWindow(CardLog& log, Notices& notices, QWidget* parent);

    // The selected rows, or all, as tab-separated lines.
    QString copyText() const;
    bool exportCsv(const QString& path, QString* error) const;
    QString recentText() const;

protected:
    void refreshModel() override;
    // The count of the last minute.
    void showStatus() override;

private:
    CardLog& m_log;
    Notices& m_notices;
    CardLogModel m_model;
    QLabel* m_recent;
};

} // namespace rmt
