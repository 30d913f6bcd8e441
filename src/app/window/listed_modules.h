// The modules of the main window's device list as the command line's address
// checks take them, and which of them hold an address: one decision for the
// list's marks, the write's preview and the commissioning window.
#pragma once

#include "app/widgets/form1_controls.h"
#include "site/address_conflicts.h"

#include <QString>
#include <string>
#include <vector>

namespace rmt {

// The rows of ListIP beside those of ListMAC, in the list's order.
std::vector<ListedModule> listedModules(Form1Controls& controls);

// The MACs of the listed modules other than `mac` that have the address `ip`,
// each once, in the list's order.
std::vector<std::string> othersAt(const std::vector<ListedModule>& listed, const std::string& ip,
                                  const std::string& mac);

// The warning when another listed module than `mac` has the address `ip`;
// empty when none has.
QString addressTakenWarning(const std::vector<ListedModule>& listed, const std::string& ip,
                            const std::string& mac);

// Why nothing may go by MAC to `mac`: "Two listed modules share a MAC: ...",
// naming the addresses it answered from; empty when it answered from one.
QString sharedMacRefusal(const std::vector<ListedModule>& listed, const QString& mac);

// "same address as 00-90-A0-00-00-01, 00-90-A0-00-00-02"; past the first ten,
// "and 990 more", so that a row's mark stays short however many share it.
QString sameAddressText(const std::vector<std::string>& macs);
// "same MAC as 127.0.0.50", the other addresses a row's MAC answered from.
QString sameMacText(const std::vector<std::string>& addresses);

} // namespace rmt
