// What every handler of the window shares: the state, the controls, the
// notices, the two sockets, the four timers and the two notice windows.
#pragma once

#include "app/controls.h"
#include "app/main_state.h"
#include "app/notices.h"
#include "net/interval_timer.h"
#include "net/settings.h"
#include "net/tcp_link.h"
#include "net/udp_port.h"

#include <QWidget>

namespace rmt {

struct FormContext {
    MainState& state;
    Controls& controls;
    Notices& notices;
    const NetSettings& settings;
    UdpPort& winsockudp;
    TcpLink& winsock1;
    IntervalTimer& timerUDP;
    IntervalTimer& timerout;
    IntervalTimer& timerIP;
    IntervalTimer& timerAB;
    QWidget& scanstatus; // notice "Scanning equipment IP"
    QWidget& mainNotice; // notice "读取控制状态"
};

} // namespace rmt
