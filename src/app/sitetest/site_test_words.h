// What the "Site test" window shows for a reader: its link, its cards, its
// relays and its result, site/'s words (site_test_row.h) in the window's
// language.
#pragma once

#include "site/site_test_row.h"

#include <QString>
#include <vector>

namespace rmt {

// The words translated, each text through WindowText; parts joined by "; ".
QString shownWords(const SiteWords& words);
QString shownWords(const SiteWordList& words);

// "connected since 10:02:03", "lost at 10:04:00: closed by the reader".
QString linkWords(const SiteReaderRow& row);
// "3, the last 12345678 at 10:02:07"; "none yet".
QString cardWords(const SiteReaderRow& row);
// "8 of 8 answered", else each relay that was not: "relay 5: no answer".
QString relayWords(const SiteReaderRow& row);
// "PASS", or what is missing: "no device ID; no card yet; relay 5: no answer".
QString resultWords(const SiteReaderRow& row);
// "38 of 40 readers passed".
QString summaryWords(std::size_t passed, std::size_t readers);

} // namespace rmt
