// Addresses, ports and protocol times the window talks with. The real
// defaults are those of the module; tests and the demo point the addresses at
// loopback, and tests on real sockets may shorten the times.
#pragma once

#include <QString>
#include <QtGlobal>

namespace rmt {

// Every wait of the protocol, in milliseconds. The window always runs with
// these values; the sweep's time per host is typed by the user instead.
struct ProtocolTimes {
    int firstReplyWait = 1500; // discovery: the window stays open this long after the request
    int afterLastReply = 1000; // discovery: and at least this long after each reply
    int secondRequest = 400;   // discovery: the request goes out again this long after the first
    int thirdRequest = 800;    // and a last time this long after the first, within firstReplyWait
    int replyTick = 100;       // a reply is decoded this long after its last bytes arrived
    int itemStep = 2000;       // a write step waits this long for its acknowledgement
    int repeatEvery = 500;     // and sends its item again this often until it comes
    int saveStep = 5000;       // the module takes longer to store its settings
    int relayAnswer = 2000;    // a relay command waits this long for its reply
    int deviceIdAnswer = 2000; // then the next frame of any kind is taken for the device ID
    int recordWait = 50000;    // "Read Config" waits this long for the record
    int readRepeat = 1000;     // a read request goes out again this often until the record comes
    int readFirst = 5000;      // a write that reads the module first waits this long for it
    int readBackWait = 15000;  // the read-back after Save: a module that restarts takes a while
    int connectTimeout = 1000; // a TCP "Connect" for configuration must succeed by then
    int readerConnect = 3000;  // a connect to the chosen reader must succeed by then
};

struct NetSettings {
    QString broadcastAddress = QStringLiteral("255.255.255.255");
    // Search on every adapter of the PC instead of broadcastAddress alone.
    // Only the program turns it on, when no --broadcast is given: a test
    // that forgets it stays on its one address.
    bool everyAdapter = false;
    quint16 discoveryPort = 60000; // the modules listen here
    quint16 localPort = 60001;     // the PC binds this for replies
    quint16 readerPort = 50000;    // the reader's TCP port
    QString localAddress;          // empty: the PC's first up, non-loopback IPv4
    int maxSweepProbes = 64;       // most connect attempts of the sweep in flight at once
    ProtocolTimes times;
};

} // namespace rmt
