// Addresses, ports and protocol times the window talks with. The real
// defaults are those of the module; tests and the demo point the addresses at
// loopback, and tests on real sockets may shorten the times.
#pragma once

#include "net/adapter.h"
#include "protocol/module_values.h"

#include <QString>
#include <QtGlobal>

namespace rmt {

// Every wait of the protocol, in milliseconds, as protocol/module_values.h
// defines them. The window always runs with these values; the sweep's time
// per host is typed by the user instead.
struct ProtocolTimes {
    int firstReplyWait = wait::kFirstReply;
    int afterLastReply = wait::kAfterLastReply;
    int secondRequest = wait::kSecondRequest;
    int thirdRequest = wait::kThirdRequest; // within firstReplyWait
    int replyTick = wait::kReplyTick;
    int itemStep = wait::kItemStep;
    int repeatEvery = wait::kRepeatEvery;
    int saveStep = wait::kSaveStep;
    int relayAnswer = wait::kRelayAnswer;
    int deviceIdAnswer = wait::kDeviceIdAnswer;
    int recordWait = wait::kRecordWait;
    int readRepeat = wait::kReadRepeat;
    int readFirst = wait::kReadFirst;
    int readBackWait = wait::kReadBack;
    int connectTimeout = wait::kConnect;
    int readerConnect = wait::kReaderConnect;
};

struct NetSettings {
    QString broadcastAddress = kLimitedBroadcast;
    // Search on every adapter of the PC instead of broadcastAddress alone.
    // Only the program turns it on, when no --broadcast is given: a test
    // that forgets it stays on its one address.
    bool everyAdapter = false;
    quint16 discoveryPort = kDiscoveryPort;
    quint16 localPort = kReplyPort;
    quint16 readerPort = kReaderPort;
    QString localAddress; // empty: the PC's first up, non-loopback IPv4
    int maxSweepProbes = sweep::kMostProbes; // connect attempts of the sweep in flight at once
    ProtocolTimes times;
};

} // namespace rmt
