// The report of a site test: every reader's row as CSV, or as one HTML page
// that holds all it shows (inline style, no script, no link), to print.
#pragma once

#include "site/site_test_row.h"

#include <string>
#include <vector>

namespace rmt {

struct SiteReport {
    std::string testedAt; // when the test began, as the user reads it
    std::vector<SiteReaderRow> rows;
};

// A header line, then one line per reader: ip, mac, device_id, link, cards,
// last_card, last_card_at, relays, result, tested_at. Every cell through
// csvCell(), so that no peer's text becomes a spreadsheet formula.
std::string siteReportCsv(const SiteReport& report);

// The page: the summary ("38 of 40 readers passed"), the time of the test
// and a table of the readers; every text escaped for HTML.
std::string siteReportHtml(const SiteReport& report);

// Text made safe between HTML tags and in attribute values: & < > " ' as
// entities, after wellFormedUtf8(); other control characters as U+FFFD.
std::string htmlText(std::string_view text);

} // namespace rmt
