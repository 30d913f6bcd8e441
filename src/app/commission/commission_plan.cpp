#include "app/commission/commission_plan.h"

#include "app/window/listed_modules.h"
#include "app/widgets/window_texts.h"
#include "config/codec.h"

#include <cstdio>
#include <optional>
#include <set>

namespace rmt {

using namespace Qt::StringLiterals;

namespace {

// The row's new values as the items of a write; the fault of the first
// value that cannot be written, with the module's MAC.
ItemSet itemsOf(const CommissionRow& row, int number, QString& fault) {
    ItemSet set;
    for (std::size_t i = 0; i < kNewValueNames.size(); ++i) {
        if (row.newValues[i].isEmpty())
            continue;
        if (const auto bad =
                setNamedValue(set, kNewValueNames[i], row.newValues[i].toStdString())) {
            fault = WindowText::tr("row %1 (%2): %3")
                        .arg(number)
                        .arg(row.mac, QString::fromStdString(describeFault(*bad)));
            return {};
        }
    }
    if (set.empty())
        fault = WindowText::tr("row %1 (%2): no new value to write").arg(number).arg(row.mac);
    return set;
}

// "ip 127.0.0.2 -> 192.168.0.20, port -> 50001"
QString changeLine(const CommissionRow& row) {
    QStringList changes;
    for (std::size_t i = 0; i < kNewValueNames.size(); ++i) {
        if (row.newValues[i].isEmpty())
            continue;
        const QString name = QString::fromUtf8(kNewValueNames[i]);
        changes << (i == 0 ? u"%1 %2 -> %3"_s.arg(name, row.currentIp, row.newValues[i])
                           : u"%1 -> %2"_s.arg(name, row.newValues[i]));
    }
    return row.mac + u": "_s + changes.join(u", ");
}

std::optional<std::uint32_t> addressNumber(const std::string& dotted) {
    unsigned a = 0, b = 0, c = 0, d = 0;
    if (std::sscanf(dotted.c_str(), "%u.%u.%u.%u", &a, &b, &c, &d) != 4)
        return std::nullopt;
    return (a << 24) | (b << 16) | (c << 8) | d;
}

QString dotted(std::uint32_t n) {
    return u"%1.%2.%3.%4"_s.arg(n >> 24).arg((n >> 16) & 255).arg((n >> 8) & 255).arg(n & 255);
}

} // namespace

std::vector<ListedModule> listedOf(const std::vector<CommissionRow>& rows) {
    std::vector<ListedModule> listed;
    for (const CommissionRow& row : rows)
        listed.push_back({row.currentIp.toStdString(), row.mac.toStdString()});
    return listed;
}

CommissionPlan planWrite(const std::vector<CommissionRow>& rows,
                         const std::vector<ListedModule>& listed) {
    CommissionPlan plan;
    ApplyFile file;
    QStringList lines, warnings;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const CommissionRow& row = rows[r];
        if (!row.ticked)
            continue;
        // A write by MAC reaches every module with the MAC: which one takes it
        // is no one's choice.
        if (const std::string twice = macAtTwoAddresses(listed, row.mac.toStdString());
            !twice.empty()) {
            plan.refusal = WindowText::tr("Two listed modules share a MAC: %1")
                               .arg(QString::fromStdString(twice));
            return plan;
        }
        const int number = int(r) + 1;
        ItemSet items = itemsOf(row, number, plan.refusal);
        if (!plan.refusal.isEmpty())
            return plan;
        const ApplyModule& module =
            file.modules.emplace_back(ApplyModule{row.mac.toStdString(), items, number});
        if (const std::string ip = newAddress(module); !ip.empty())
            if (const QString taken = addressTakenWarning(listed, ip, module.mac); !taken.isEmpty())
                warnings << row.mac + u": "_s + taken;
        lines << changeLine(row);
        plan.rows.push_back(int(r));
        plan.modules.push_back({row.mac, std::move(items), row.currentIp});
    }
    if (plan.rows.empty())
        plan.refusal = WindowText::tr("No module is ticked.");
    else if (const std::string conflict = conflictWithinFile(file); !conflict.empty())
        plan.refusal = WindowText::tr("Two rows are given one new address (the lines named are the "
                                      "table's rows): %1")
                           .arg(QString::fromStdString(conflict));
    plan.text = (lines + warnings).join(u'\n');
    return plan;
}

QString assignAddresses(CommissionTable& table, const QString& first) {
    ItemSet set;
    if (const auto bad = setNamedValue(set, "ip", first.trimmed().toStdString()))
        return QString::fromStdString(describeFault(*bad));
    const auto start = addressNumber(newAddress(ApplyModule{"", set, 0}));
    std::set<std::uint32_t> used;
    for (const CommissionRow& row : table.rows())
        if (const auto n = addressNumber(row.currentIp.toStdString()))
            used.insert(*n);
    std::uint32_t next = std::max(*start, (*start & ~0xFFu) | 1u);
    const std::uint32_t last = (*start & ~0xFFu) | 254u;
    for (int r = 0; r < table.rowCount(); ++r) {
        if (!table.rows()[std::size_t(r)].ticked)
            continue;
        while (next <= last && used.contains(next))
            ++next;
        if (next > last)
            return WindowText::tr("No free address is left after %1 for %2 and the rows below it.")
                .arg(dotted(last), table.rows()[std::size_t(r)].mac);
        table.setNewValue(r, 0, dotted(next++));
    }
    return {};
}

} // namespace rmt
