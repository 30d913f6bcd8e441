// Keeps a module's password out of every record of the traffic: the 16
// password bytes of a configuration record are overwritten before the frame
// is kept, shown or saved, whether the record came by UDP or over TCP.
#pragma once

#include "log/record_mask.h"
#include "net/traffic.h"

#include <QByteArray>
#include <map>
#include <optional>
#include <tuple>

namespace rmt {

class PasswordMask {
public:
    // The frame's bytes with the password masked, frames given in the order
    // they travelled. A received datagram is masked where a record would
    // hold the password (only a record is that long). On a TCP connection the read request the tool
    // sent tells that the record comes next, in as many chunks as it takes; without one, chunks are
    // left whole (a card flood runs frames together).
    // `recordAt`, when given, is set to where in a received TCP chunk the
    // record awaited begins, and reset when it begins in none.
    QByteArray masked(const TrafficEvent& event, std::optional<std::size_t>* recordAt = nullptr);

private:
    using Connection = std::tuple<QString, quint16, QString, quint16>; // local, remote
    // The connections that await a record; a connection leaves once it passed.
    std::map<Connection, RecordStreamMask> m_awaiting;
    // The last bytes each connection received while it awaited none: a card
    // the chunks cut before a read request may begin among them.
    std::map<Connection, ByteFrame> m_lastReceived;
};

} // namespace rmt
