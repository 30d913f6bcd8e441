#include "site/site_test_row.h"

#include "protocol/site_test_texts.h"

#include <algorithm>

namespace rmt {

namespace {

namespace texts = site_texts;

SiteWords value(std::string text) {
    SiteWords words;
    words.value = std::move(text);
    return words;
}

const char* checkText(RelayCheck check) {
    switch (check) {
    case RelayCheck::Untested:
        return texts::kNotTested;
    case RelayCheck::Waiting:
        return texts::kWaiting;
    case RelayCheck::Answered:
        return texts::kAnswered;
    case RelayCheck::WrongAnswer:
        return texts::kWrongAnswer;
    case RelayCheck::NoAnswer:
        return texts::kNoAnswer;
    }
    return "";
}

bool relaysAnswered(const SiteReaderRow& row) {
    return std::all_of(row.relays.begin(), row.relays.end(),
                       [](RelayCheck check) { return check == RelayCheck::Answered; });
}

} // namespace

SiteWords linkWordsOf(const SiteReaderRow& row) {
    switch (row.link) {
    case SiteLink::Connecting:
        return {texts::kConnecting};
    case SiteLink::Connected:
        return {texts::kConnectedSince, {value(row.linkAt)}};
    case SiteLink::Lost:
        return {texts::kLostAt, {value(row.linkAt), value(row.cause)}};
    case SiteLink::Refused:
        return {texts::kRefusedAt, {value(row.linkAt), value(row.cause)}};
    case SiteLink::Reconnecting:
        return {texts::kReconnecting};
    }
    return {};
}

SiteWords cardWordsOf(const SiteReaderRow& row) {
    if (row.cards == 0)
        return {texts::kNoCards};
    return {texts::kCards,
            {value(std::to_string(row.cards)), value(row.lastCard), value(row.lastCardAt)}};
}

SiteWordList relayWordsOf(const SiteReaderRow& row) {
    if (!row.relaysAsked)
        return {{texts::kNotTested}};
    if (relaysAnswered(row))
        return {{texts::kAllAnswered}};
    if (std::all_of(row.relays.begin(), row.relays.end(),
                    [](RelayCheck check) { return check == RelayCheck::Untested; }))
        return {{row.link == SiteLink::Connected ? texts::kNotTested : texts::kNotTestedNoLink}};
    SiteWordList words;
    for (std::size_t i = 0; i < row.relays.size(); ++i)
        if (row.relays[i] != RelayCheck::Answered)
            words.push_back(
                {texts::kRelay, {value(std::to_string(i + 1)), checkText(row.relays[i])}});
    return words;
}

SiteWordList resultWordsOf(const SiteReaderRow& row) {
    if (passed(row))
        return {{texts::kPass}};
    SiteWordList missing;
    if (row.deviceId.empty())
        missing.push_back({texts::kNoDeviceId});
    if (row.cards == 0)
        missing.push_back({texts::kNoCardYet});
    if (row.relaysAsked && !relaysAnswered(row)) {
        const SiteWordList relays = relayWordsOf(row);
        missing.insert(missing.end(), relays.begin(), relays.end());
    }
    return missing;
}

SiteWords summaryWordsOf(const std::vector<SiteReaderRow>& rows) {
    return summaryWordsOf(std::size_t(std::count_if(rows.begin(), rows.end(), passed)),
                          rows.size());
}

SiteWords summaryWordsOf(std::size_t passed, std::size_t readers) {
    return {texts::kReadersPassed, {value(std::to_string(passed)), value(std::to_string(readers))}};
}

std::string said(const SiteWords& words) {
    if (!words.text)
        return words.value;
    // Each place once, left to right: a value that holds "%2" stays as it is.
    std::string text;
    for (const char* c = words.text; *c; ++c) {
        const std::size_t place = c[0] == '%' && c[1] >= '1' && c[1] <= '9'
                                      ? std::size_t(c[1] - '1')
                                      : words.places.size();
        if (place < words.places.size()) {
            text += said(words.places[place]);
            ++c;
        } else {
            text += *c;
        }
    }
    return text;
}

std::string said(const SiteWordList& words) {
    std::string text;
    for (const SiteWords& part : words)
        text += (text.empty() ? "" : "; ") + said(part);
    return text;
}

std::string linkText(const SiteReaderRow& row) {
    return said(linkWordsOf(row));
}

std::string cardsText(const SiteReaderRow& row) {
    return said(cardWordsOf(row));
}

std::string relaysText(const SiteReaderRow& row) {
    return said(relayWordsOf(row));
}

bool passed(const SiteReaderRow& row) {
    return !row.deviceId.empty() && row.cards > 0 && (!row.relaysAsked || relaysAnswered(row));
}

std::string resultText(const SiteReaderRow& row) {
    return said(resultWordsOf(row));
}

std::string summaryText(const std::vector<SiteReaderRow>& rows) {
    return said(summaryWordsOf(rows));
}

} // namespace rmt
