// What a search finds and what it goes out on, as values the front ends
// are told and give.
#pragma once

#include "net/adapter.h"

#include <QString>
#include <optional>

namespace rmt {

struct FoundDevice {
    int row;                    // where it is listed: the devices found before it
    QString ip;                 // the address the reply came from: the module's own
    QString mac;                // MacText
    std::optional<Adapter> via; // the adapter the reply came in on, when known
    bool otherNetwork = false;  // its address lies outside that adapter's network

    // "seen via eth1 (10.1.2.3/24)"; empty when the adapter is not known.
    QString seenVia() const;
};

// What a search goes out on.
struct SearchScope {
    enum class Kind { Address, AllAdapters, OneAdapter };
    Kind kind = Kind::Address;
    QString target; // Address: the broadcast address; OneAdapter: the adapter's name

    bool onAdapters() const { return kind != Kind::Address; }
    bool operator==(const SearchScope&) const = default;
};

// What keeps a search's window open after its first 1.5 s: every reply, a
// module answering a repeat of the request too (the main window's rule); or
// only a row not listed before, the window open at least until the last
// request has had its grace (a run's search, which then ends sooner).
enum class SearchWindow { EveryReply, NewRows };

} // namespace rmt
