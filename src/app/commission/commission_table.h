// The rows of the commissioning window: one module each, as the device list
// showed it, with the new values to write and the outcome of the write.
#pragma once

#include "config/codec_block.h"

#include <QAbstractTableModel>
#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace rmt {

struct CommissionRow {
    bool ticked = true;
    QString mac;       // MacText
    QString currentIp; // where it answered the search, or the address a write left it at
    // The new values as typed, by the names of the apply file's columns
    // (kNewValueNames); an empty one is not written.
    std::array<QString, 5> newValues;
    QString result; // the progress while it is written, then PASS or FAIL: reason
    QString reason; // why it failed; empty on a pass
    bool passed = false;
    bool written = false;            // a verdict is known
    bool notStarted = false;         // the run stopped before its turn (written too)
    bool waiting = false;            // in the run, its write not begun
    QString oldIp;                   // where it answered before the write that passed
    std::optional<ConfigBlock> held; // what the module holds by the read-back of a pass
    QString& newIp() { return newValues[0]; }
    const QString& newIp() const { return newValues[0]; }
};

// The new values' columns, as the apply file names them.
inline constexpr std::array<const char*, 5> kNewValueNames{"ip", "mask", "gateway", "port", "mode"};

class CommissionTable : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Mac, CurrentIp, NewIp, Mask, Gateway, Port, Mode, Result, ColumnCount };

    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    const std::vector<CommissionRow>& rows() const { return m_rows; }
    // All rows anew: the modules listed now, keeping what was typed for a MAC
    // listed before.
    void showModules(const std::vector<std::pair<QString, QString>>& ipAndMac);
    // The row of the module with this MAC; -1 when it is not listed.
    int rowOf(const QString& mac) const;
    void setNewValue(int row, int valueIndex, const QString& text);
    void setTicked(int row, bool ticked);
    void setResult(int row, const QString& text);
    void setWaiting(int row);
    void setVerdict(int row, bool passed, const QString& reason);
    // A pass that left the module holding `held`; its current IP is the one it holds.
    void setPassed(int row, const ConfigBlock& held);
    void setNotStarted(int row);
    void clearResults();
    // "N PASS, M FAIL, K not started" of the last run; empty before one.
    QString tally() const;

private:
    void changed(int row, int column);
    std::vector<CommissionRow> m_rows;
};

} // namespace rmt
