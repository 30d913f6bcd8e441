// The window's own state variables: what only the window's handlers use.
// What the engines share stays behind their façade.
#pragma once

#include <QStringList>

namespace rmt {

struct MainState {
    QStringList localIpParts; // the PC's address split at "."
};

} // namespace rmt
