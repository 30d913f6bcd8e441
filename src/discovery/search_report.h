// What one search tried and saw, kept for the answer to "why no devices?":
// the port, the adapters and addresses it sent to, the sends that failed,
// what came in that was no reply, and how much came from each sender.
#pragma once

#include "net/adapter.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace rmt {

struct SearchReport {
    struct Send {
        QString to;      // the address
        QString adapter; // the label of the adapter it went through; empty: routed
        QString failure; // empty when it went out
        int atMs = 0;    // when, after the first request: 0 the first, else a repeat
    };
    struct Stray {
        QString from;
        int length = 0;
    };
    // The datagrams from one address in the window, and the rows they made.
    struct Sender {
        QString from;
        int datagrams = 0;
        int listed = 0;
    };
    // How many strays are kept with their sender; the rest are only counted.
    static constexpr int kStraysKept = 5;

    quint16 localPort = 0;
    bool bound = false;
    QString bindError;
    bool everyAdapter = false; // the search went to adapters, not one address
    QList<Adapter> adapters;   // the adapters it went out on
    QList<Send> sends;         // every request, repeats included, in the order sent
    int replies = 0;     // discovery replies, repeats included
    int strayCount = 0;  // datagrams in the window that were no reply
    QList<Stray> strays; // the first of them
    // Replies kept the window open until the longest wait ended it.
    bool endedAtLongest = false;

    void noteStray(const QString& from, int length);
    // A datagram in the window, reply or not, from this address.
    void noteSender(const QString& from);
    // A row listed for a reply from this address.
    void noteListed(const QString& from);
    bool anySent() const;
    int listed() const;
    // Every sender, the busiest first; senders alike stay in arrival order.
    QList<Sender> busiestSenders() const;

private:
    Sender& sender(const QString& from);

    QList<Sender> m_senders;              // in the order they were first heard
    QHash<QString, qsizetype> m_senderAt; // where each address is in m_senders
};

// The likely causes, in the order they are given.
enum class NoDeviceCause { NoAdapter, SendFailed, Silent, Malformed, PortHeld, Flood };
QList<NoDeviceCause> likelyCauses(const SearchReport& report);

// The report as lines of text for the user: what was tried, what was seen
// (by sender, the busiest few), then the likely causes.
QStringList describeSearch(const SearchReport& report);

} // namespace rmt
