// What "Write all" sends and what "Assign addresses" fills in: the ticked rows'
// new values checked as the window checks its input, every change old to
// new, the warnings, and the conflicts that keep anything from being written.
#pragma once

#include "app/commission/commission_table.h"
#include "site/address_conflicts.h"
#include "engines/batch_write.h"

#include <QString>
#include <vector>

namespace rmt {

struct CommissionPlan {
    std::vector<int> rows;            // the ticked rows, in the table's order
    std::vector<BatchModule> modules; // one per row, at the address it answered from
    QString text;                     // one line per row, old -> new, then the warnings
    QString refusal;                  // why nothing may be written; empty when it may
};

// `listed`: every module of the table at its current address.
CommissionPlan planWrite(const std::vector<CommissionRow>& rows,
                         const std::vector<ListedModule>& listed);

// The table's modules at their current addresses.
std::vector<ListedModule> listedOf(const std::vector<CommissionRow>& rows);

// Fills the new IPs of the ticked rows in order, from `first` on within its
// /24 (.1 to .254), skipping every address a listed module has now. The
// problem, empty when every ticked row got one.
QString assignAddresses(CommissionTable& table, const QString& first);

} // namespace rmt
