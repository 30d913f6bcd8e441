/*
 * Gathers bench results one at a time and turns them into printable figures. Each add updates
 * running counts, and the shares, median and texts are worked out from them on demand, so they can
 * be read between adds. Writes that did not verify are also grouped by a shortened reason, so
 * repeats collapse into one counted entry.
 */
#include "lossy_bench_tally.h"

#include <algorithm>

namespace rmt::bench {

using namespace Qt::StringLiterals;

namespace {

double percent(int part, int whole) {
    // Multiplying by 100.0 first avoids integer division: 1 of 3 gives 33.3, not 0.
    return whole > 0 ? 100.0 * part / whole : 0.0;
}

// The reasons name the item or the step; the values written differ each run.
QString reasonKind(const test::LabWrite& write) {
    if (write.pass)
        return write.held ? u"PASS with exit status %1"_s.arg(write.run.exitCode)
                          : u"PASS, the module holds other values"_s;
    // Keeps only the text before the first colon, so "item 5: read 3" and "item 5: read 4" share
    // one key.
    return write.reason.section(u':', 0, 0) +
           (write.held ? u", yet the module holds the values"_s : QString());
}

} // namespace

void SearchTally::add(int listedNow) {
    ++searches;
    listed += listedNow;
    // -1 means no search yet; a plain min would keep it forever.
    fewest = fewest < 0 ? listedNow : std::min(fewest, listedNow);
    most = std::max(most, listedNow);
}

double SearchTally::share() const {
    // Three searches of 10 modules listing 27 in total give 27 of 30, 90 %.
    return percent(listed, searches * modules);
}

QString SearchTally::text() const {
    if (searches == 0)
        return u"no search ran"_s;
    return u"%1 searches, %2 of %3 modules listed (%4 %), %5 to %6 a search"_s.arg(searches)
        .arg(listed)
        .arg(searches * modules)
        .arg(share(), 0, 'f', 1)
        .arg(fewest)
        .arg(most);
}

void WriteTally::add(const test::LabWrite& write) {
    ++writes;
    verified += write.verified();
    falseFailures += write.falseFailure();
    falseSuccesses += write.falseSuccess();
    unfinished += !write.run.finished;
    unfinishedHeld += !write.run.finished && write.held;
    times.push_back(write.run.elapsedMs);
    if (!write.verified())
        ++reasons[reasonKind(write)];
}

double WriteTally::share() const {
    return percent(verified, writes);
}

qint64 WriteTally::medianMs() const {
    if (times.empty())
        return -1;
    // Sorts a copy, since this method is const and times keeps run order.
    std::vector<qint64> sorted = times;
    std::sort(sorted.begin(), sorted.end());
    // An even count takes the upper middle: 10, 20, 30, 40 gives 30.
    return sorted[sorted.size() / 2];
}

QString WriteTally::text() const {
    if (writes == 0)
        return u"no write ran"_s;
    // add stores one time per write, so times is not empty here.
    const auto [shortest, longest] = std::minmax_element(times.begin(), times.end());
    return u"%1 writes, %2 verified (%3 %), median %4 ms (%5–%6), false failures %7, "
           u"false successes %8, killed at the limit %9 (the module held the items in %10)"_s
               .arg(writes)
               .arg(verified)
               .arg(share(), 0, 'f', 0)
               .arg(medianMs())
               .arg(*shortest)
               .arg(*longest)
               .arg(falseFailures)
               .arg(falseSuccesses)
               .arg(unfinished)
               .arg(unfinishedHeld);
}

QString WriteTally::reasonsText() const {
    QStringList parts;
    // QMap iterates by key, so reasons come out in text order, not by count.
    for (auto it = reasons.cbegin(); it != reasons.cend(); ++it)
        parts.append(u"%1 ×%2"_s.arg(it.key()).arg(it.value()));
    return parts.isEmpty() ? u"none"_s : parts.join(u"; "_s);
}

} // namespace rmt::bench
