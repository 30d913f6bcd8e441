// The window's own state variables: what only the window's handlers use.
// What the engines share lives in their Session.
#pragma once

#include <QStringList>
#include <cstdint>

namespace rmt {

struct MainState {
    QStringList localIpParts;      // the PC's address split at "."
    std::int16_t ipAssignMode = 0; // 0 Static IP, 1 DHCP
};

} // namespace rmt
