// What site-test prints for each event of a reader, every record led by the
// reader's MAC and IP: as plain lines or as JSON lines.
#pragma once

#include "site/records.h"
#include "site/site_test_row.h"

#include <string>
#include <string_view>
#include <vector>

namespace rmt {

Record siteLinkRecord(const SiteReaderRow& row);
Record siteDeviceIdRecord(const SiteReaderRow& row);
Record siteCardRecord(const SiteReaderRow& row);
// `answer`: "right", "wrong" or "none".
Record siteRelayRecord(const SiteReaderRow& row, int relay, bool open, std::string_view answer);
// A MAC of the file that the search did not find.
Record siteAbsentRecord(std::string_view mac);
Record siteResultRecord(const SiteReaderRow& row);
// "38 of 40 readers passed", with no MAC and no IP.
Record siteSummaryRecord(int passed, int readers);

// One line of plain text: the IP, the MAC, the event and what it says.
std::string sitePlainLine(const Record& record);

} // namespace rmt
