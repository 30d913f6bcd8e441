/*
 * Holds the rows of the commissioning window and presents them as a Qt table model. Edits from the
 * view and values from a file or the address assignment meet in setNewValue(), and a write reports
 * through the setters for waiting, progress and verdict; each of these announces the cells it
 * changed. A row's flags drive everything shown about its result: the font, the colour and the
 * tally. showModules() replaces the list after a search but carries over what is known of each
 * MAC, and clearResults() wipes the outcome of a run while leaving ticks, new values and
 * read-backs in place.
 */
#include "app/commission/commission_table.h"

#include "app/commission/commission_mode_choice.h"
#include "app/widgets/window_texts.h"

#include <QColor>
#include <QFont>
#include <algorithm>

namespace rmt {

namespace {

// The columns from NewIp to Mode stand in the order of newValues, so a column minus NewIp is the
// index there, 0 to 4.
bool isNewValue(int column) {
    return column >= CommissionTable::NewIp && column <= CommissionTable::Mode;
}

} // namespace

// The table is flat: a valid parent is a cell, and cells have no children.
int CommissionTable::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

int CommissionTable::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant CommissionTable::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const CommissionRow& row = m_rows[std::size_t(index.row())];
    const int column = index.column();
    if (role == Qt::CheckStateRole && column == Mac)
        return row.ticked ? Qt::Checked : Qt::Unchecked;
    // Covers rows that were not started too, since setNotStarted() marks them as written; the
    // colour below leaves them out.
    if (role == Qt::FontRole && column == Result && row.written && !row.passed) {
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    // Beside the word, never in its place: dark enough to read on white.
    if (role == Qt::ForegroundRole && column == Result && row.written && !row.notStarted)
        return QColor(row.passed ? QColor(0, 110, 0) : QColor(180, 0, 0));
    if (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::ToolTipRole)
        return {};
    switch (column) {
    case Mac:
        return row.mac;
    case CurrentIp:
        return row.currentIp;
    case Result:
        return row.result;
    case Mode:
        // The file's word is kept; the main window's entry is shown.
        return role == Qt::EditRole ? row.newValues[4] : modeEntryOf(row.newValues[4]);
    default:
        return row.newValues[std::size_t(column - NewIp)];
    }
}

bool CommissionTable::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid())
        return false;
    if (role == Qt::CheckStateRole && index.column() == Mac) {
        setTicked(index.row(), value.toInt() == Qt::Checked);
        return true;
    }
    if (role != Qt::EditRole || !isNewValue(index.column()))
        return false;
    const QString text = value.toString().trimmed();
    // The Mode column takes the main window's entry as well as the word and stores the word; a
    // text that is neither is stored as it is, and planWrite() checks it later.
    setNewValue(index.row(), index.column() - NewIp,
                index.column() == Mode ? modeWordOf(text) : text);
    return true;
}

Qt::ItemFlags CommissionTable::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.column() == Mac)
        flags |= Qt::ItemIsUserCheckable;
    if (isNewValue(index.column()))
        flags |= Qt::ItemIsEditable;
    return flags;
}

QVariant CommissionTable::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::ToolTipRole)
        switch (section) {
        case Mac:
            return WindowText::tr("Ticked modules are written by \"Write all\"");
        case CurrentIp:
            return WindowText::tr("The address the module answered the search from");
        case Mode:
            return WindowText::tr("tcp-server, tcp-client, udp-client or udp-server; "
                                  "empty leaves the mode as it is");
        case Result:
            return WindowText::tr("The progress of the write, then PASS or FAIL with the reason");
        default:
            return WindowText::tr("Double-click to type the new value; empty leaves it as it is");
        }
    if (role != Qt::DisplayRole)
        return {};
    switch (section) {
    case Mac:
        return WindowText::tr("MAC");
    case CurrentIp:
        return WindowText::tr("Current IP");
    case NewIp:
        return WindowText::tr("New IP");
    case Mask:
        return WindowText::tr("Mask");
    case Gateway:
        return WindowText::tr("Gateway");
    case Port:
        return WindowText::tr("Port");
    case Mode:
        return WindowText::tr("Mode");
    default:
        return WindowText::tr("Result");
    }
}

void CommissionTable::showModules(const std::vector<std::pair<QString, QString>>& ipAndMac) {
    beginResetModel();
    std::vector<CommissionRow> rows;
    for (const auto& [ip, mac] : ipAndMac) {
        CommissionRow row;
        // rowOf() searches the old rows, which is why the new list is built apart and put in place
        // only at the end. Modules missing from the new list are dropped, and a row number taken
        // before this call may mean another module after it.
        if (const int before = rowOf(mac); before >= 0) {
            row.ticked = m_rows[std::size_t(before)].ticked;
            // The results stay until the next run or file: closing and
            // opening the window again, or a search, keeps them.
            row = m_rows[std::size_t(before)];
            // With the read-back gone, the next plan sends every new value again instead of
            // leaving out those the module held.
            if (row.currentIp != ip)
                row.held.reset(); // it is not where its last pass left it
        }
        row.mac = mac;
        row.currentIp = ip;
        rows.push_back(std::move(row));
    }
    m_rows = std::move(rows);
    endResetModel();
}

int CommissionTable::rowOf(const QString& mac) const {
    // MACs match whatever their case; the first match wins, and -1 means that no row has it.
    const auto at = std::find_if(m_rows.begin(), m_rows.end(), [&](const CommissionRow& row) {
        return row.mac.compare(mac, Qt::CaseInsensitive) == 0;
    });
    return at == m_rows.end() ? -1 : int(at - m_rows.begin());
}

void CommissionTable::setNewValue(int row, int valueIndex, const QString& text) {
    m_rows[std::size_t(row)].newValues[std::size_t(valueIndex)] = text;
    changed(row, NewIp + valueIndex);
}

void CommissionTable::setTicked(int row, bool ticked) {
    m_rows[std::size_t(row)].ticked = ticked;
    changed(row, Mac);
}

void CommissionTable::setResult(int row, const QString& text) {
    m_rows[std::size_t(row)].result = text;
    // Any progress text ends the waiting. The text "waiting" itself leaves the mark alone, as
    // setWaiting() sets it just before coming here, unless the row still counts as written from an
    // earlier run.
    if (m_rows[std::size_t(row)].written || text != WindowText::tr("waiting"))
        m_rows[std::size_t(row)].waiting = false;
    changed(row, Result);
}

void CommissionTable::setWaiting(int row) {
    m_rows[std::size_t(row)].waiting = true;
    setResult(row, WindowText::tr("waiting"));
}

void CommissionTable::setVerdict(int row, bool passed, const QString& reason) {
    CommissionRow& r = m_rows[std::size_t(row)];
    r.written = true;
    r.waiting = false;
    r.passed = passed;
    r.reason = reason;
    r.result = passed ? WindowText::tr("PASS") : WindowText::tr("FAIL: %1").arg(reason);
    changed(row, Result);
}

void CommissionTable::setPassed(int row, const ConfigBlock& held) {
    CommissionRow& r = m_rows[std::size_t(row)];
    // The old address is saved before the read-back replaces it; the report needs both.
    r.oldIp = r.currentIp;
    r.held = held;
    const auto& ip = held.localIp;
    r.currentIp = QStringLiteral("%1.%2.%3.%4").arg(ip[0]).arg(ip[1]).arg(ip[2]).arg(ip[3]);
    setVerdict(row, true, {});
    // setVerdict() has announced only the Result cell, so the address cell is announced here.
    changed(row, CurrentIp);
}

void CommissionTable::setNotStarted(int row) {
    // setVerdict() goes first because it writes a FAIL text, which is replaced below. The row
    // stays written and not passed, and notStarted keeps it out of the failures.
    setVerdict(row, false, WindowText::tr("not started"));
    CommissionRow& r = m_rows[std::size_t(row)];
    r.notStarted = true;
    r.result = WindowText::tr("not started");
    changed(row, Result);
}

QString CommissionTable::tally() const {
    int pass = 0, fail = 0, notStarted = 0, inRun = 0;
    for (const CommissionRow& row : m_rows) {
        // A row being written is neither waiting nor written and is counted nowhere. With one row
        // passed, one under way and one waiting, the text is "1 PASS, 0 FAIL, 1 not started".
        inRun += row.written || row.waiting;
        pass += row.written && row.passed;
        fail += row.written && !row.passed && !row.notStarted;
        notStarted += row.waiting || row.notStarted;
    }
    // No text at all when no row is waiting or has a verdict, rather than three zeros.
    if (inRun == 0)
        return {};
    return WindowText::tr("%1 PASS, %2 FAIL, %3 not started").arg(pass).arg(fail).arg(notStarted);
}

void CommissionTable::clearResults() {
    for (CommissionRow& row : m_rows) {
        row.result.clear();
        row.reason.clear();
        // The read-back in held stays, so the next plan can still leave out what the module
        // already has.
        row.written = row.passed = row.notStarted = row.waiting = false;
        row.oldIp.clear();
    }
    // An empty table has no last row to name in the signal.
    if (!m_rows.empty())
        emit dataChanged(index(0, Result), index(int(m_rows.size()) - 1, Result));
}

void CommissionTable::changed(int row, int column) {
    emit dataChanged(index(row, column), index(row, column));
}

} // namespace rmt
