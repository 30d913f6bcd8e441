#include "site/site_test_row.h"

#include <algorithm>

namespace rmt {

namespace {

const char* checkText(RelayCheck check) {
    switch (check) {
    case RelayCheck::Untested:
        return "not tested";
    case RelayCheck::Waiting:
        return "waiting";
    case RelayCheck::Answered:
        return "answered";
    case RelayCheck::WrongAnswer:
        return "wrong answer";
    case RelayCheck::NoAnswer:
        return "no answer";
    }
    return "";
}

bool relaysAnswered(const SiteReaderRow& row) {
    return std::all_of(row.relays.begin(), row.relays.end(),
                       [](RelayCheck check) { return check == RelayCheck::Answered; });
}

} // namespace

std::string linkText(const SiteReaderRow& row) {
    switch (row.link) {
    case SiteLink::Connecting:
        return "connecting";
    case SiteLink::Connected:
        return "connected since " + row.linkAt;
    case SiteLink::Lost:
        return "lost at " + row.linkAt + ": " + row.cause;
    case SiteLink::Refused:
        return "refused at " + row.linkAt + ": " + row.cause;
    case SiteLink::Reconnecting:
        return "reconnecting";
    }
    return {};
}

std::string relaysText(const SiteReaderRow& row) {
    if (!row.relaysAsked)
        return "not tested";
    const auto answered = std::count(row.relays.begin(), row.relays.end(), RelayCheck::Answered);
    if (answered == 8)
        return "8 of 8 answered";
    if (std::all_of(row.relays.begin(), row.relays.end(),
                    [](RelayCheck check) { return check == RelayCheck::Untested; }))
        return row.link == SiteLink::Connected ? "not tested" : "not tested: no link";
    std::string text;
    for (std::size_t i = 0; i < row.relays.size(); ++i) {
        if (row.relays[i] == RelayCheck::Answered)
            continue;
        text += (text.empty() ? "" : "; ") + std::string("relay ") + std::to_string(i + 1) + ": " +
                checkText(row.relays[i]);
    }
    return text;
}

bool passed(const SiteReaderRow& row) {
    return !row.deviceId.empty() && row.cards > 0 && (!row.relaysAsked || relaysAnswered(row));
}

std::string resultText(const SiteReaderRow& row) {
    if (passed(row))
        return "PASS";
    std::vector<std::string> missing;
    if (row.deviceId.empty())
        missing.emplace_back("no device ID");
    if (row.cards == 0)
        missing.emplace_back("no card yet");
    if (row.relaysAsked && !relaysAnswered(row))
        missing.push_back(relaysText(row));
    std::string text;
    for (const std::string& part : missing)
        text += (text.empty() ? "" : "; ") + part;
    return text;
}

std::string summaryText(const std::vector<SiteReaderRow>& rows) {
    const auto good = std::count_if(rows.begin(), rows.end(), passed);
    return std::to_string(good) + " of " + std::to_string(rows.size()) + " readers passed";
}

} // namespace rmt
