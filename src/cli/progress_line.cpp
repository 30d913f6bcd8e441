/*
 * Builds the progress and summary texts and rewrites one terminal line in place. show(), clear()
 * and finish() share the length of the text on the line and whether it is open. A line that is not
 * shown is never opened by show(), so clear() and finish() then write nothing either.
 */
#include "cli/progress_line.h"

#include <unistd.h>

namespace rmt {

namespace {

// "11 PASS, 1 FAIL", then the other states: all of them, or those told.
std::string countsText(const ApplyTally& tally, bool everyState) {
    std::string text;
    // The first two results are told even at 0, the others when above 0 or when all are asked for.
    // Counts of 11, 1, 0, 3, 0 give three parts without `everyState` and five with it.
    for (std::size_t r = 0; r < tally.counts.size(); ++r)
        if (r < 2 || everyState || tally.counts[r] > 0)
            text += (text.empty() ? "" : ", ") + std::to_string(tally.counts[r]) + " " +
                    std::string(resultName(static_cast<Result>(r)));
    return text;
}

} // namespace

int ApplyTally::told() const {
    int told = 0;
    for (int count : counts)
        told += count;
    return told;
}

std::string applyProgressText(int total, const ApplyTally& tally) {
    return std::to_string(tally.told()) + " of " + std::to_string(total) +
           (total == 1 ? " module, " : " modules, ") + countsText(tally, false);
}

std::string applySummaryText(int total, const ApplyTally& tally) {
    return std::to_string(total) + (total == 1 ? " module: " : " modules: ") +
           countsText(tally, true);
}

std::string sweepProgressText(int done, int total, int found) {
    return std::to_string(done) + " of " + std::to_string(total) +
           (total == 1 ? " host, " : " hosts, ") + std::to_string(found) + " found";
}

ProgressLine::ProgressLine(std::FILE* out, bool quiet)
    : ProgressLine(out, quiet, isatty(fileno(out)) == 1) {}

ProgressLine::ProgressLine(std::FILE* out, bool quiet, bool terminal)
    : m_out(out), m_shown(!quiet && terminal) {}

// Ends an open line when the command leaves early, so that the next output starts on a line of its
// own.
ProgressLine::~ProgressLine() {
    finish();
}

void ProgressLine::show(std::string_view text) {
    if (!m_shown)
        return;
    std::string line = "\r" + std::string(text);
    // Blanks cover what a longer text left behind: 24 characters after 30 get 6 blanks. The length
    // kept below is that of the text without them.
    if (text.size() < m_length)
        line.append(m_length - text.size(), ' ');
    put(line);
    m_length = text.size();
    m_open = true;
}

void ProgressLine::clear() {
    if (!m_open)
        return;
    // The second carriage return brings the cursor back to the start after the blanks.
    put("\r" + std::string(m_length, ' ') + "\r");
    m_length = 0;
    m_open = false;
}

void ProgressLine::finish() {
    if (!m_open)
        return;
    put("\n");
    m_length = 0;
    m_open = false;
}

void ProgressLine::put(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), m_out);
    // The text often ends without a line feed, so a buffered stream could hold it back.
    std::fflush(m_out);
}

} // namespace rmt
