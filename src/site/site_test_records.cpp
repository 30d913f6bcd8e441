#include "site/site_test_records.h"

#include "site/terminal_text.h"

namespace rmt {

namespace {

Field text(std::string key, std::string_view value) {
    return {std::move(key), std::string(value)};
}

Field orAbsent(std::string key, std::string_view value) {
    return value.empty() ? Field{std::move(key), {}, Field::Kind::Absent}
                         : text(std::move(key), value);
}

Record led(std::string_view mac, std::string_view ip, std::string_view event) {
    return {{orAbsent("mac", mac), orAbsent("ip", ip), text("event", event)}};
}

Record led(const SiteReaderRow& row, std::string_view event) {
    return led(row.mac, row.ip, event);
}

} // namespace

Record siteLinkRecord(const SiteReaderRow& row) {
    Record record = led(row, "link");
    record.fields.push_back(text("link", linkText(row)));
    return record;
}

Record siteDeviceIdRecord(const SiteReaderRow& row) {
    Record record = led(row, "device-id");
    record.fields.push_back(text("device-id", row.deviceId));
    return record;
}

Record siteCardRecord(const SiteReaderRow& row) {
    Record record = led(row, "card");
    record.fields.push_back(text("card", row.lastCard));
    record.fields.push_back(text("time", row.lastCardAt));
    record.fields.push_back({"cards", std::to_string(row.cards), Field::Kind::Number});
    return record;
}

Record siteRelayRecord(const SiteReaderRow& row, int relay, bool open, std::string_view answer) {
    Record record = led(row, "relay");
    record.fields.push_back({"relay", std::to_string(relay), Field::Kind::Number});
    record.fields.push_back(text("command", open ? "open" : "close"));
    record.fields.push_back(text("answer", answer));
    return record;
}

Record siteAbsentRecord(std::string_view mac) {
    Record record = led(mac, {}, "absent");
    record.fields.push_back(text("result", "not found by the search"));
    return record;
}

Record siteResultRecord(const SiteReaderRow& row) {
    Record record = led(row, "result");
    record.fields.push_back({"passed", passed(row) ? "true" : "false", Field::Kind::Flag});
    record.fields.push_back(text("result", resultText(row)));
    return record;
}

Record siteSummaryRecord(int passedCount, int readers) {
    Record record = led({}, {}, "summary");
    record.fields.push_back({"passed", std::to_string(passedCount), Field::Kind::Number});
    record.fields.push_back({"readers", std::to_string(readers), Field::Kind::Number});
    record.fields.push_back(text("summary", std::to_string(passedCount) + " of " +
                                                std::to_string(readers) + " readers passed"));
    return record;
}

std::string sitePlainLine(const Record& record) {
    // "IP  MAC  event: first, key value, .."; the summary's text alone. A
    // peer's text is escaped.
    std::string line;
    std::string event;
    bool first = true;
    for (const Field& field : record.fields) {
        if (field.key == "mac" || field.key == "ip") {
            if (field.kind != Field::Kind::Absent)
                line += field.value + "  ";
        } else if (field.key == "event") {
            event = field.value;
            if (event != "summary")
                line += event + ":";
        } else if (event == "summary") {
            if (field.key == "summary")
                line += field.value;
        } else if (field.kind != Field::Kind::Flag) {
            line +=
                (first ? " " : ", ") + (first ? "" : field.key + " ") + terminalText(field.value);
            first = false;
        }
    }
    return line + "\n";
}

} // namespace rmt
