// One reader of a site test as it stands (its link, its cards, its relays),
// and the words every front end and the report show for it.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace rmt {

enum class SiteLink { Connecting, Connected, Lost, Refused, Reconnecting };

// A relay of the relay test: both its answers (open, then closed) came back
// and were right, or what went wrong with the first that was not.
enum class RelayCheck { Untested, Waiting, Answered, WrongAnswer, NoAnswer };

struct SiteReaderRow {
    std::string ip;
    std::string mac; // empty when the reader was given by its address only
    std::string deviceId;
    SiteLink link = SiteLink::Connecting;
    std::string linkAt; // hh:mm:ss the link came or went
    std::string cause;  // why it went or was refused
    int cards = 0;
    std::string lastCard;
    std::string lastCardAt;             // hh:mm:ss
    bool relaysAsked = false;           // the relay test was asked for this reader
    std::array<RelayCheck, 8> relays{}; // relays 1..8
};

// Words of a row, put once for every front end: one of site_texts' texts
// with the words for its places %1, %2, … in order, or (no text) a value
// said as it is: a time, a cause, a number. said() gives them to the report
// and the command line; the window translates each text (context
// "WindowText") where it shows them.
struct SiteWords {
    SiteWords(const char* text = nullptr, std::vector<SiteWords> places = {})
        : text(text), places(std::move(places)) {}
    const char* text;
    std::string value;
    std::vector<SiteWords> places;
};
// Words said one after another, joined by "; ".
using SiteWordList = std::vector<SiteWords>;

SiteWords linkWordsOf(const SiteReaderRow& row);
SiteWords cardWordsOf(const SiteReaderRow& row);
SiteWordList relayWordsOf(const SiteReaderRow& row);
SiteWordList resultWordsOf(const SiteReaderRow& row);
SiteWords summaryWordsOf(const std::vector<SiteReaderRow>& rows);
SiteWords summaryWordsOf(std::size_t passed, std::size_t readers);
std::string said(const SiteWords& words);
std::string said(const SiteWordList& words);

// "connected since 10:02:03", "lost at 10:04:00: closed by the reader",
// "refused at 10:02:03: Connection refused", "reconnecting", "connecting".
std::string linkText(const SiteReaderRow& row);
// "3, the last 12345678 at 10:02:07"; "none yet".
std::string cardsText(const SiteReaderRow& row);
// "8 of 8 answered"; else each relay that was not: "relay 5: wrong answer";
// "not tested" while no relay was tried, "not tested: no link" when the
// reader is not linked either.
std::string relaysText(const SiteReaderRow& row);
// The reader gave its device ID and at least one card, and every relay
// answered when the relay test was run.
bool passed(const SiteReaderRow& row);
// "PASS", or what is missing: "no device ID; no card yet; relay 5: no answer".
std::string resultText(const SiteReaderRow& row);
// "38 of 40 readers passed".
std::string summaryText(const std::vector<SiteReaderRow>& rows);

} // namespace rmt
