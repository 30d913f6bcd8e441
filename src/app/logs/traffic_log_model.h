// The traffic ring as a table. New frames reach the view in batches, on
// refresh(), so that a flood of frames costs the view one update per batch;
// a long chunk shows its first bytes only.
#pragma once

#include "log/traffic_ring.h"

#include "app/logs/batch_table_model.h"

namespace rmt {

class TrafficLogModel : public BatchTableModel {
    Q_OBJECT
public:
    explicit TrafficLogModel(const TrafficRing& ring, QObject* parent = nullptr);

    // Shows what the ring recorded since the last refresh.
    void refresh();

    const TrafficEntry& entry(int row) const { return m_ring.at(row); }

    QVariant data(const QModelIndex& index, int role) const override;

    // The bytes a row's Bytes cell shows, a whole record among them; a copy
    // and the files hold every byte.
    static constexpr qsizetype kShownBytes = 256;
    // The cell of a frame: its first kShownBytes in hex, then how many more.
    static QString shownHex(const QByteArray& bytes);

private:
    const TrafficRing& m_ring;
    quint64 m_dropped = 0;
};

} // namespace rmt
