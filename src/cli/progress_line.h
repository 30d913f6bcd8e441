// The progress of a long command on standard error: one line rewritten in
// place ("12 of 100 modules, 11 PASS, 1 FAIL"), for a person at a terminal
// only. On a pipe or a file, or with --quiet, nothing of it is written, so
// that scripts read the same standard error as before.
#pragma once

#include "site/records.h"

#include <array>
#include <cstdio>
#include <string>
#include <string_view>

namespace rmt {

// The modules told so far, by their result.
struct ApplyTally {
    std::array<int, 5> counts{}; // by Result, PASS first
    void add(Result result) { ++counts[static_cast<std::size_t>(result)]; }
    int told() const;
};

// "12 of 100 modules, 11 PASS, 1 FAIL": the modules told so far; a stop's
// states ("3 NOT-STARTED") follow once one is told.
std::string applyProgressText(int total, const ApplyTally& tally);
// "100 modules: 32 PASS, 4 FAIL, 60 NOT-STARTED, 3 NOT-SAVED, 1 SAVED-NOT-VERIFIED":
// the line that ends a batch, every state counted.
std::string applySummaryText(int total, const ApplyTally& tally);
// "120 of 253 hosts, 3 found": the hosts whose try has ended.
std::string sweepProgressText(int done, int total, int found);

class ProgressLine {
public:
    // Shown when `out` is a terminal and the command is not quiet.
    ProgressLine(std::FILE* out, bool quiet);
    // Shown as asked, whatever `out` is (for tests).
    ProgressLine(std::FILE* out, bool quiet, bool terminal);
    ~ProgressLine();
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    bool shown() const { return m_shown; }
    // The line now: a carriage return and the text, blanks over the rest of
    // the line before.
    void show(std::string_view text);
    // Blanks the line, so that other output starts at its beginning; show()
    // puts it back.
    void clear();
    // A line feed after the last text shown; nothing when none was.
    void finish();

private:
    void put(const std::string& text);
    std::FILE* m_out;
    bool m_shown;
    std::size_t m_length = 0; // of the text on the line now
    bool m_open = false;      // a text is on the line, not ended by a line feed
};

} // namespace rmt
