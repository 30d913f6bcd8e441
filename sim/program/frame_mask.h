// Keeps a module's password out of the frame lines: the 16 password bytes of
// each configuration record a module sends are masked by the rule the tool's
// own traffic record follows, by UDP and on a reader connection.
#pragma once

#include "log/record_mask.h"
#include "model/reader_stream.h"
#include "server/served_frame.h"

#include <map>
#include <utility>

namespace rmt::sim {

class FrameMask {
public:
    // The frame's bytes with the password masked, frames given in the order
    // they were served. A datagram a module sends is masked where a record
    // holds the password; on a reader connection the record that follows a
    // read-config request is, in as many chunks as it takes.
    QByteArray masked(const ServedFrame& frame);

private:
    // A reader connection with something under way: the requests the module
    // takes from it, and the records they asked for.
    struct Connection {
        ReaderStream requests;
        RecordStreamMask record;
        bool idle() const { return requests.waiting() == 0 && !record.awaiting(); }
    };
    using Key = std::pair<int, QString>; // the module's index, the peer
    std::map<Key, Connection> m_connections;
};

} // namespace rmt::sim
