// The main window's state variables: everything that outlives one handler.
#pragma once

#include "common/bytes.h"

#include <QString>
#include <QStringList>
#include <cstdint>

namespace rmt {

struct MainState {
    std::int16_t configStep = 17;    // next write step; -1 after a finished write
    std::int16_t sweepHost = 2;      // next host number of the sweep; 255: none left
    std::int16_t foundCount = 0;     // devices stored in this discovery; next row
    bool sweepRunning = false;       // Timerout steps the sweep (else: connect time-out)
    QString configText;              // the configuration display text
    ByteFrame rxBuffer;              // the last datagram or chunk received
    bool expectDataReply = false;    // TimerIP: set = record to display, clear = ack
    bool sweepToggle = false;        // "SCAN" shows "STOP"
    bool discoveryOpen = false;      // the discovery window is open
    QStringList localIpParts;        // the PC's address split at "."
    QStringList macParts;            // the selected device's MacText split at "-"
    std::int16_t ipAssignMode = 0;   // 0 Static IP, 1 DHCP
    std::int16_t transport = 1;      // 1 UDP broadcast, 2 TCP
    std::int16_t linkMode = 0;       // 0 no reader link, 3 reader over Winsock1
    std::int16_t lastCommand = 0;    // 33 device ID, 88 card, 1..19 relay
    std::int16_t replyCountdown = 0; // shown in Label12
    bool readerContext = false;      // the device list belongs to the reader panel
};

} // namespace rmt
