// The figures of one row of the lossy-LAN bench: the share of the modules
// each search listed, and the writes judged against what the module holds.
#pragma once

#include "netns_lab_write.h"

#include <QMap>
#include <QString>

#include <vector>

namespace rmt::bench {

struct SearchTally {
    int searches = 0;
    int listed = 0;  // modules listed, summed over the searches
    int modules = 0; // modules in the lab
    int fewest = -1; // the least and most listed by one search
    int most = -1;

    void add(int listedNow);
    double share() const; // of the modules, in %
    QString text() const;
};

struct WriteTally {
    int writes = 0;
    int verified = 0;
    int falseFailures = 0;
    int falseSuccesses = 0;
    int unfinished = 0;     // killed at the limit
    int unfinishedHeld = 0; // of those, the module held the items all the same
    std::vector<qint64> times;
    QMap<QString, int> reasons; // of the writes that did not verify

    void add(const test::LabWrite& write);
    double share() const; // verified, in %
    qint64 medianMs() const;
    QString text() const;
    QString reasonsText() const;
};

} // namespace rmt::bench
