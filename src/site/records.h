// The records the commands print, each as fields, and the two ways to print
// them: plain text in aligned columns, or one JSON object per line.
#pragma once

#include "config/codec_block.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rmt {

struct Field {
    enum class Kind { Text, Number, Flag, Absent, TextList };
    std::string key;   // the JSON key and the plain-text column head
    std::string value; // a number's decimal digits; "true" or "false" for a flag
    Kind kind = Kind::Text;
    int width = 0;                      // plain-text column width; 0 for the last column
    std::vector<std::string> list = {}; // a TextList's texts; plain text joins them with ", "
    // A peer's text in a column before others: its blanks escaped, so that a
    // script splitting the row at blanks finds every column.
    bool oneWord = false;
};

struct Record {
    std::vector<Field> fields;
};

// {"key":value,...} and a line feed; an absent value is null.
std::string jsonLine(const Record& record);
// The values in their columns, two blanks apart, and a line feed; an absent
// value shows as "-", a flag as "yes" or "no", a blank in a oneWord value
// as \x20.
std::string plainRow(const Record& record);
// The keys, upper case, in the same columns.
std::string plainHeader(const Record& record);
// One line per field, the key and its value, the values aligned.
std::string plainFields(const Record& record);

// A module that answered the search; `via` is the adapter, empty when unknown.
Record foundModuleRecord(std::string_view ip, std::string_view mac, std::string_view via);
// The "same-address" field of a found module: the MACs of the others listed at its address.
Field sameAddressField(std::vector<std::string> macs);
// The same as the line of plain text below the module's row.
std::string sameAddressNote(const std::vector<std::string>& macs);
// The "same-mac" field of a found module: the other addresses its MAC answered from.
Field sameMacField(std::vector<std::string> addresses);
// The same as the line of plain text below the module's row.
std::string sameMacNote(const std::vector<std::string>& addresses);
// A configuration record as fields, keyed like the items of a write. The
// "password" flag tells whether one is set; the password itself is never
// part of the record.
Record configRecord(const ConfigBlock& block);
// The lines of the record as the window's Message frame shows them, each
// ended by CR LF: configDisplayText() with the user name, the one text of
// the module's own, escaped by terminalText().
std::string messageLines(const ConfigBlock& block);
// The same lines, each ended by a line feed alone.
std::string windowLines(const ConfigBlock& block);
Record deviceIdRecord(std::string_view deviceId);
// A reader's record as a JSON line gives it: led by the reader's IP and its
// device ID (absent while none came), so that lines of several readers mix.
Record fromReader(Record record, std::string_view ip, std::string_view deviceId);
Record cardRecord(std::string_view time, std::string_view number);
// The card frames the reader sent that came faster than they could be taken.
Record droppedCardsRecord(std::uint64_t count);
Record relayRecord(int relay, bool on);
// A relay whose command got no valid answer, and what the read after it
// found: on or off, absent when the read was not answered either.
Record unansweredRelayRecord(int relay, std::optional<bool> on);
// The outcome for one module: PASS, FAIL, or how far a stopped write got
// (NOT-STARTED, NOT-SAVED with the items pending, SAVED-NOT-VERIFIED); and why.
enum class Result { Pass, Fail, NotStarted, NotSaved, SavedNotVerified };
std::string_view resultName(Result result);
Record verdictRecord(std::string_view mac, Result result, std::string_view reason);
// A frame a dry run would send: the item's name and the bytes in hexadecimal.
Record frameRecord(std::string_view item, Bytes bytes);
// The same for one module of a batch.
Record moduleFrameRecord(std::string_view mac, std::string_view item, Bytes bytes);
// A host that accepted the sweep's connect.
Record sweepHostRecord(std::string_view ip);

// UTC to the millisecond: 2024-05-01T08:30:00.250Z.
std::string timestampText(std::chrono::system_clock::time_point time);

} // namespace rmt
