// Where the reader link stands, and why it went: what the front ends are told.
#pragma once

#include <QString>

namespace rmt {

// Where the reader link stands, and why it went.
struct ReaderLinkState {
    enum class Phase { Connecting, Connected, Lost, Failed };
    // ClosedHere: this side closed it, the command line giving up, say.
    enum class Why { None, ClosedByModule, TakenForConfiguration, Error, TimedOut, ClosedHere };
    Phase phase = Phase::Connecting;
    QString host; // the reader's address
    Why why = Why::None;
    QString error; // the socket's words, for Why::Error
    // Connected, while "SCAN" has the device list for configuration: the
    // reader link stands and its cards still come.
    bool listForConfiguration = false;
    // Connected, while the device ID has not come within this wait (ms): a
    // reader that gives none, or too slowly. 0: it came or may still.
    int deviceIdMissedAfterMs = 0;
};

} // namespace rmt
