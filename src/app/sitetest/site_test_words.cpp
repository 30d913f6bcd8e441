#include "app/sitetest/site_test_words.h"

#include "app/widgets/window_texts.h"

#include <QStringList>
#include <algorithm>

namespace rmt {

namespace {

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

QString checkWords(RelayCheck check) {
    switch (check) {
    case RelayCheck::Untested:
        return WindowText::tr("not tested");
    case RelayCheck::Waiting:
        return WindowText::tr("waiting");
    case RelayCheck::Answered:
        return WindowText::tr("answered");
    case RelayCheck::WrongAnswer:
        return WindowText::tr("wrong answer");
    case RelayCheck::NoAnswer:
        return WindowText::tr("no answer");
    }
    return {};
}

bool allAnswered(const SiteReaderRow& row) {
    return std::all_of(row.relays.begin(), row.relays.end(),
                       [](RelayCheck check) { return check == RelayCheck::Answered; });
}

} // namespace

QString linkWords(const SiteReaderRow& row) {
    switch (row.link) {
    case SiteLink::Connecting:
        return WindowText::tr("connecting");
    case SiteLink::Connected:
        return WindowText::tr("connected since %1").arg(qs(row.linkAt));
    case SiteLink::Lost:
        return WindowText::tr("lost at %1: %2").arg(qs(row.linkAt), qs(row.cause));
    case SiteLink::Refused:
        return WindowText::tr("refused at %1: %2").arg(qs(row.linkAt), qs(row.cause));
    case SiteLink::Reconnecting:
        return WindowText::tr("reconnecting");
    }
    return {};
}

QString cardWords(const SiteReaderRow& row) {
    if (row.cards == 0)
        return WindowText::tr("none yet");
    return WindowText::tr("%1, the last %2 at %3")
        .arg(row.cards)
        .arg(qs(row.lastCard), qs(row.lastCardAt));
}

// As relaysText() says it for the report and the command line.
QString relayWords(const SiteReaderRow& row) {
    if (!row.relaysAsked)
        return WindowText::tr("not tested");
    if (allAnswered(row))
        return WindowText::tr("8 of 8 answered");
    if (std::all_of(row.relays.begin(), row.relays.end(),
                    [](RelayCheck check) { return check == RelayCheck::Untested; }))
        return row.link == SiteLink::Connected ? WindowText::tr("not tested")
                                               : WindowText::tr("not tested: no link");
    QStringList relays;
    for (std::size_t i = 0; i < row.relays.size(); ++i)
        if (row.relays[i] != RelayCheck::Answered)
            relays << WindowText::tr("relay %1: %2").arg(i + 1).arg(checkWords(row.relays[i]));
    return relays.join(u"; ");
}

QString resultWords(const SiteReaderRow& row) {
    if (passed(row))
        return WindowText::tr("PASS");
    QStringList missing;
    if (row.deviceId.empty())
        missing << WindowText::tr("no device ID");
    if (row.cards == 0)
        missing << WindowText::tr("no card yet");
    if (row.relaysAsked && !allAnswered(row))
        missing << relayWords(row);
    return missing.join(u"; ");
}

QString summaryWords(const std::vector<SiteReaderRow>& rows) {
    return WindowText::tr("%1 of %2 readers passed")
        .arg(std::count_if(rows.begin(), rows.end(), passed))
        .arg(rows.size());
}

} // namespace rmt
