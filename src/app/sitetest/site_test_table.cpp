#include "app/sitetest/site_test_table.h"

#include "app/sitetest/site_test_words.h"
#include "app/widgets/window_texts.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <algorithm>

namespace rmt {

int SiteTestTable::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

int SiteTestTable::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

const SiteReaderRow* SiteTestTable::readerOf(const SiteTableRow& row) const {
    if (row.reader < 0 || std::size_t(row.reader) >= m_test.size())
        return nullptr;
    return &m_test.row(std::size_t(row.reader));
}

QVariant SiteTestTable::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const SiteTableRow& row = m_rows[std::size_t(index.row())];
    if (role == Qt::CheckStateRole && index.column() == Ip)
        return row.ticked ? Qt::Checked : Qt::Unchecked;
    const SiteReaderRow* reader = readerOf(row);
    // PASS says so in words, and in bold on green for the eye that runs
    // down the column.
    const bool pass = reader && index.column() == Result && passed(*reader);
    if (role == Qt::BackgroundRole && pass)
        return QBrush(QColor(0xc8, 0xf0, 0xc8));
    if (role == Qt::ForegroundRole && pass)
        return QBrush(QColor(0x10, 0x50, 0x10));
    if (role == Qt::FontRole && pass) {
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    switch (index.column()) {
    case Ip:
        return QString::fromStdString(row.ip);
    case Mac:
        return QString::fromStdString(row.mac);
    default:
        break;
    }
    if (!reader)
        return {};
    switch (index.column()) {
    case DeviceId:
        return QString::fromStdString(reader->deviceId);
    case Link:
        return linkWords(*reader);
    case Cards:
        return cardWords(*reader);
    case Relays:
        return relayWords(*reader);
    default:
        return resultWords(*reader);
    }
}

bool SiteTestTable::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::CheckStateRole || index.column() != Ip)
        return false;
    setTicked(index.row(), value.toInt() == Qt::Checked);
    return true;
}

Qt::ItemFlags SiteTestTable::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.column() == Ip)
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

QVariant SiteTestTable::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::ToolTipRole)
        switch (section) {
        case Ip:
            return WindowText::tr("Ticked readers are linked by \"Connect all\"");
        case Mac:
            return WindowText::tr("The module's MAC, as the device list shows it");
        case DeviceId:
            return WindowText::tr("The device ID the reader gave when its link stood");
        case Link:
            return WindowText::tr("How the reader's link stands; a lost link is tried again "
                                  "every 5 s");
        case Cards:
            return WindowText::tr("How many cards the reader sent, and the last one");
        case Relays:
            return WindowText::tr("Which of the eight relays answered \"Test relays\"");
        default:
            return WindowText::tr("PASS, or what the reader has not shown yet");
        }
    if (role != Qt::DisplayRole)
        return {};
    switch (section) {
    case Ip:
        return WindowText::tr("IP");
    case Mac:
        return WindowText::tr("MAC");
    case DeviceId:
        return WindowText::tr("Device ID");
    case Link:
        return WindowText::tr("Link");
    case Cards:
        return WindowText::tr("Cards");
    case Relays:
        return WindowText::tr("Relays");
    default:
        return WindowText::tr("Result");
    }
}

void SiteTestTable::showModules(const std::vector<ListedModule>& listed) {
    beginResetModel();
    std::vector<SiteTableRow> rows;
    for (const ListedModule& module : listed) {
        SiteTableRow row{true, module.ip, module.mac};
        const auto before = std::find_if(m_rows.begin(), m_rows.end(), [&](const auto& r) {
            return r.ip == module.ip && r.mac == module.mac;
        });
        if (before != m_rows.end())
            row = *before;
        rows.push_back(std::move(row));
    }
    m_rows = std::move(rows);
    endResetModel();
}

void SiteTestTable::setTicked(int row, bool ticked) {
    m_rows[std::size_t(row)].ticked = ticked;
    emit dataChanged(index(row, Ip), index(row, Ip), {Qt::CheckStateRole});
}

std::vector<SiteReaderRow> SiteTestTable::startTest() {
    beginResetModel();
    std::vector<SiteReaderRow> readers;
    for (SiteTableRow& row : m_rows) {
        row.reader = row.ticked ? int(readers.size()) : -1;
        if (row.ticked)
            readers.push_back({row.ip, row.mac});
    }
    endResetModel();
    return readers;
}

int SiteTestTable::readerChanged(std::size_t reader) {
    // A reader of the test shows in one row at most.
    for (std::size_t r = 0; r < m_rows.size(); ++r)
        if (m_rows[r].reader == int(reader)) {
            emit dataChanged(index(int(r), DeviceId), index(int(r), Result));
            return int(r);
        }
    return -1;
}

} // namespace rmt
