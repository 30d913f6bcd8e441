// The card log as a table, updated in batches on refresh() like the traffic
// log; a repeat is marked in its own column and in colour.
#pragma once

#include "log/card_log.h"

#include "app/logs/batch_table_model.h"

namespace rmt {

class CardLogModel : public BatchTableModel {
    Q_OBJECT
public:
    explicit CardLogModel(const CardLog& log, QObject* parent = nullptr);

    // Shows what the log gained since the last refresh.
    void refresh();

    QVariant data(const QModelIndex& index, int role) const override;

private:
    const CardLog& m_log;
};

} // namespace rmt
