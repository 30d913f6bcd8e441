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
    int firstReplyWait = waits::kFirstReply;
    int afterLastReply = waits::kAfterLastReply;
    int secondRequest = waits::kSecondRequest;
    int thirdRequest = waits::kThirdRequest; // within firstReplyWait
    int fourthRequest = waits::kFourthRequest; // within firstReplyWait
    int afterAwaited = waits::kAfterAwaited;
    int replyTick = waits::kReplyTick;
    int itemStep = waits::kItemStep;
    int repeatEvery = waits::kRepeatEvery;
    int saveStep = waits::kSaveStep;
    int relayAnswer = waits::kRelayAnswer;
    int deviceIdAnswer = waits::kDeviceIdAnswer;
    int recordWait = waits::kRecordWait;
    int readRepeat = waits::kReadRepeat;
    int readFirst = waits::kReadFirst;
    int readBackWait = waits::kReadBack;
    int connectTimeout = waits::kConnect;
    int readerConnect = waits::kReaderConnect;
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
    QString localAddress;                    // empty: the PC's first up, non-loopback IPv4
    int maxSweepProbes = sweep::kMostProbes; // connect attempts of the sweep in flight at once
    ProtocolTimes times;
};

} // namespace rmt
