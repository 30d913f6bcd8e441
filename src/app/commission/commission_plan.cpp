/*
 * Decides what a write of the ticked rows would send and proposes new addresses for them.
 * planWrite() drops the values a module already holds by its last read-back, turns the rest into
 * write items, and collects modules, change lines and warnings; the first fault ends the plan with
 * a refusal, and conflicts between rows are looked for once all of them are in. assignAddresses()
 * only fills the new IP column of the table, so its results go through the same checks when a
 * write is planned. Both compare addresses as 32-bit numbers.
 */
#include "app/commission/commission_plan.h"

#include "app/window/listed_modules.h"
#include "app/widgets/window_texts.h"
#include "config/codec.h"
#include "protocol/work_modes.h"

#include <algorithm>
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
            // An empty set goes back with the fault; the caller looks at the fault, not at the
            // set.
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
        // Only the address has a known current value in the row, so only its change is shown from
        // old to new.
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

// The module holds this value of column `i` by the read-back of its last pass.
bool holds(const ConfigBlock& held, std::size_t i, const QString& value) {
    const std::array<const std::array<std::uint8_t, 4>*, 3> addresses{
        &held.localIp, &held.subnetMask, &held.gateway};
    if (i < addresses.size()) {
        const auto& a = *addresses[i];
        // A text that is not four numbers gives no number and so never equals the held address;
        // the value then stays in the row to be written or refused.
        return addressNumber(value.toStdString()) ==
               std::uint32_t((a[0] << 24) | (a[1] << 16) | (a[2] << 8) | a[3]);
    }
    if (i == 3)
        return value.toInt() == held.portNumber;
    return value.toStdString() == workModeWord(held.workMode);
}

// The row with only the new values its module does not hold yet.
CommissionRow stillDiffering(CommissionRow row) {
    // Without a read-back nothing is known of the module, and every new value stays.
    if (row.held)
        for (std::size_t i = 0; i < row.newValues.size(); ++i)
            if (!row.newValues[i].isEmpty() && holds(*row.held, i, row.newValues[i]))
                row.newValues[i].clear();
    return row;
}

bool hasNewValue(const CommissionRow& row) {
    return std::any_of(row.newValues.begin(), row.newValues.end(),
                       [](const QString& value) { return !value.isEmpty(); });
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
    int holding = 0; // ticked rows whose module holds every new value already
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (!rows[r].ticked)
            continue;
        // Comes before the check for held values, so a MAC that is refused as shared stops the
        // plan even if its row has nothing left to write.
        if (plan.refusal = sharedMacRefusal(listed, rows[r].mac); !plan.refusal.isEmpty())
            return plan;
        const CommissionRow row = stillDiffering(rows[r]);
        // Only a row that had new values and lost them all counts as holding. A ticked row that
        // never had one goes on to itemsOf(), which refuses the plan. If a module holds the port
        // but not the new IP, only the IP is sent.
        if (rows[r].held && hasNewValue(rows[r]) && !hasNewValue(row)) {
            ++holding;
            continue;
        }
        const int number = int(r) + 1;
        ItemSet items = itemsOf(row, number, plan.refusal);
        if (!plan.refusal.isEmpty())
            return plan;
        // The table's MACs are those the search listed: no write goes to a
        // MAC that is not one.
        const std::string mac = row.mac.toStdString();
        const std::optional<PackedMac> packed = PackedMac::of(mac);
        if (!packed) {
            plan.refusal =
                WindowText::tr("row %1 (%2): %3").arg(number).arg(row.mac, u"not a MAC"_s);
            return plan;
        }
        // The file keeps its own copy of the items, because the conflict check after the loop
        // needs them and the plan's module takes the original by move below. The row number goes
        // along so that a conflict can name the table's rows.
        const ApplyModule& module = file.modules.emplace_back(ApplyModule{*packed, items, number});
        if (const std::string ip = newAddress(module); !ip.empty())
            if (const QString taken = addressTakenWarning(listed, ip, mac); !taken.isEmpty())
                warnings << row.mac + u": "_s + taken;
        lines << changeLine(row);
        plan.rows.push_back(int(r));
        plan.modules.push_back({*packed, std::move(items), row.currentIp});
    }
    // With no rows to write, the refusal tells apart modules that are up to date and a table
    // without ticks.
    if (plan.rows.empty())
        plan.refusal = holding > 0 ? WindowText::tr("Every ticked module holds its new values "
                                                    "already.")
                                   : WindowText::tr("No module is ticked.");
    else if (const std::string conflict = conflictWithinFile(file); !conflict.empty())
        plan.refusal = WindowText::tr("Two rows are given one new address (the lines named are the "
                                      "table's rows): %1")
                           .arg(QString::fromStdString(conflict));
    // Also set when the refusal comes from the checks just above, so a filled text does not mean
    // that the plan may be written; the refusal decides.
    plan.text = (lines + warnings).join(u'\n');
    return plan;
}

QString assignAddresses(CommissionTable& table, const QString& first) {
    ItemSet set;
    if (const auto bad = setNamedValue(set, "ip", first.trimmed().toStdString()))
        return QString::fromStdString(describeFault(*bad));
    const auto start = addressNumber(newAddress(ApplyModule{{}, set, 0}));
    std::set<std::uint32_t> used;
    // Rows without a tick count too, as do the present addresses of the ticked rows themselves:
    // none of them is handed out, even if its module is about to move away.
    for (const CommissionRow& row : table.rows())
        if (const auto n = addressNumber(row.currentIp.toStdString()))
            used.insert(*n);
    // A start at .0 is raised to .1, and one at .255 lies above the last address, so the first
    // ticked row ends with the problem.
    std::uint32_t next = std::max(*start, (*start & ~0xFFu) | 1u);
    const std::uint32_t last = (*start & ~0xFFu) | 254u;
    for (int r = 0; r < table.rowCount(); ++r) {
        if (!table.rows()[std::size_t(r)].ticked)
            continue;
        // From .20 on, with .21 in use, three ticked rows get .20, .22 and .23. Stepping on after
        // each row keeps the new addresses distinct.
        while (next <= last && used.contains(next))
            ++next;
        // Rows filled before this point keep their new addresses.
        if (next > last)
            return WindowText::tr("No free address is left after %1 for %2 and the rows below it.")
                .arg(dotted(last), table.rows()[std::size_t(r)].mac);
        table.setNewValue(r, 0, dotted(next++));
    }
    return {};
}

} // namespace rmt
