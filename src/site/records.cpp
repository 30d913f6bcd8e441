#include "site/records.h"

#include "common/bytes.h"
#include "protocol/module_values.h"
#include "protocol/work_modes.h"
#include "site/codec_write_items.h"
#include "site/json_text.h"
#include "site/terminal_text.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace rmt {

namespace {

constexpr int kIpWidth = 15;
constexpr int kMacWidth = 17;
constexpr int kTimeWidth = 24;
constexpr int kResultWidth = 18; // "SAVED-NOT-VERIFIED"
constexpr int kRelayWidth = 5;
constexpr int kModeWidth = 10; // "tcp-server"
constexpr int kPortWidth = 5;
constexpr int kUserWidth = 16;    // the most a record's user name holds
constexpr int kPasswordWidth = 8; // "PASSWORD"
constexpr int kAssignWidth = 6;   // "static"

Field text(std::string key, std::string_view value, int width = 0) {
    return {std::move(key), std::string(value), Field::Kind::Text, width};
}

Field optionalText(std::string key, std::string_view value, int width = 0) {
    if (value.empty())
        return {std::move(key), {}, Field::Kind::Absent, width};
    return text(std::move(key), value, width);
}

Field peerWord(Field field) {
    field.oneWord = true;
    return field;
}

Field number(std::string key, long value, int width = 0) {
    return {std::move(key), std::to_string(value), Field::Kind::Number, width};
}

Field flag(std::string key, bool value, int width = 0) {
    return {std::move(key), value ? "true" : "false", Field::Kind::Flag, width};
}

std::string joined(const std::vector<std::string>& texts, std::string_view between) {
    std::string out;
    for (const std::string& text : texts)
        out += (out.empty() ? "" : std::string(between)) + text;
    return out;
}

// A text may come from a peer (a user name, a card number): escaped, so
// that it neither adds a line nor reaches the terminal as a control.
std::string plainValue(const Field& field) {
    switch (field.kind) {
    case Field::Kind::Absent:
        return "-";
    case Field::Kind::Flag:
        return field.value == "true" ? "yes" : "no";
    case Field::Kind::TextList:
        return terminalText(joined(field.list, ", "));
    default:
        return terminalText(field.value);
    }
}

// The cells in their columns; the last one is not padded.
std::string columns(const Record& record, const std::vector<std::string>& cells) {
    std::string line;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        line += cells[i];
        if (i + 1 == cells.size())
            break;
        const auto width = static_cast<std::size_t>(record.fields[i].width);
        line.append(width > cells[i].size() ? width - cells[i].size() : 0, ' ');
        line += "  ";
    }
    return line + "\n";
}

// The Static IP or DHCP choice as apply takes it back.
std::string_view assignName(std::uint8_t dhcpFlag) {
    return dhcpFlag < assignNames().size() ? assignNames()[dhcpFlag] : "error";
}

std::string_view stateName(std::uint8_t flagByte) {
    return flagByte == 0 ? "off" : flagByte == 1 ? "on" : "error";
}

} // namespace

std::string jsonLine(const Record& record) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const Field& field : record.fields) {
        nlohmann::ordered_json& value = object[wellFormedUtf8(field.key)];
        switch (field.kind) {
        case Field::Kind::Text:
            value = wellFormedUtf8(field.value);
            break;
        case Field::Kind::Number:
            value = std::stoll(field.value);
            break;
        case Field::Kind::Flag:
            value = field.value == "true";
            break;
        case Field::Kind::Absent:
            break; // null
        case Field::Kind::TextList:
            value = nlohmann::ordered_json::array();
            for (const std::string& text : field.list)
                value.push_back(wellFormedUtf8(text));
            break;
        }
    }
    return jsonText(object) + "\n";
}

std::string plainRow(const Record& record) {
    std::vector<std::string> cells;
    for (const Field& field : record.fields) {
        std::string cell;
        for (char c : plainValue(field))
            cell += c == ' ' && field.oneWord ? std::string("\\x20") : std::string(1, c);
        cells.push_back(std::move(cell));
    }
    return columns(record, cells);
}

std::string plainHeader(const Record& record) {
    std::vector<std::string> cells;
    for (const Field& field : record.fields) {
        std::string head = field.key;
        std::transform(head.begin(), head.end(), head.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        cells.push_back(head);
    }
    return columns(record, cells);
}

std::string plainFields(const Record& record) {
    std::size_t keyWidth = 0;
    for (const Field& field : record.fields)
        keyWidth = std::max(keyWidth, field.key.size());
    std::string out;
    for (const Field& field : record.fields)
        out += field.key + std::string(keyWidth - field.key.size() + 2, ' ') + plainValue(field) +
               "\n";
    return out;
}

Record foundModuleRecord(std::string_view ip, std::string_view mac, std::string_view via) {
    return {{text("ip", ip, kIpWidth), text("mac", mac, kMacWidth), optionalText("via", via)}};
}

Field sameAddressField(std::vector<std::string> macs) {
    Field field{"same-address", {}, Field::Kind::TextList, 0};
    field.list = std::move(macs);
    return field;
}

std::string sameAddressNote(const std::vector<std::string>& macs) {
    return "  same address as " + joined(macs, ", ") + "\n";
}

Field sameMacField(std::vector<std::string> addresses) {
    Field field{"same-mac", {}, Field::Kind::TextList, 0};
    field.list = std::move(addresses);
    return field;
}

std::string sameMacNote(const std::vector<std::string>& addresses) {
    return "  same MAC as " + joined(addresses, ", ") + "\n";
}

Record configRecord(const ConfigBlock& block) {
    return {{
        text("mode", workModeWord(block.workMode), kModeWidth),
        number("port", block.portNumber, kPortWidth),
        text("ip", dottedAddress(block.localIp), kIpWidth),
        text("peer-ip", dottedAddress(block.remoteIp), kIpWidth),
        text("gateway", dottedAddress(block.gateway), kIpWidth),
        text("mask", dottedAddress(block.subnetMask), kIpWidth),
        text("mac", recordMacText(block), kMacWidth),
        peerWord(optionalText("user", ansiToUtf8(block.userName), kUserWidth)),
        flag("password", passwordIsSet(block.passwordLength), kPasswordWidth),
        text(std::string(kAssignName), assignName(block.dhcpFlag), kAssignWidth),
        text("pppoe", stateName(block.pppoeFlag)),
    }};
}

std::string messageLines(const ConfigBlock& block) {
    std::string text = configDisplayText(block);
    const std::string user = ansiToUtf8(block.userName);
    const std::string line = std::string(kUserNameHead) + user + "\r\n";
    if (const auto at = text.find(line); !user.empty() && at != std::string::npos)
        text.replace(at, line.size(), std::string(kUserNameHead) + terminalText(user) + "\r\n");
    return text;
}

std::string windowLines(const ConfigBlock& block) {
    // Made LF after the escape, so that a CR LF in the user name stays in its line.
    std::string text = messageLines(block);
    for (auto at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at))
        text.erase(at, 1);
    return text;
}

Record deviceIdRecord(std::string_view deviceId) {
    return {{text("device-id", deviceId)}};
}

Record fromReader(Record record, std::string_view ip, std::string_view deviceId) {
    std::vector<Field> lead{text("ip", ip)};
    if (std::none_of(record.fields.begin(), record.fields.end(),
                     [](const Field& field) { return field.key == "device-id"; }))
        lead.push_back(optionalText("device-id", deviceId));
    record.fields.insert(record.fields.begin(), lead.begin(), lead.end());
    return record;
}

Record cardRecord(std::string_view time, std::string_view number) {
    return {{text("time", time, kTimeWidth), text("card", number)}};
}

Record droppedCardsRecord(std::uint64_t count) {
    return {{{"dropped", std::to_string(count), Field::Kind::Number}}};
}

Record relayRecord(int relay, bool on) {
    return {{{"relay", std::to_string(relay), Field::Kind::Number, kRelayWidth},
             text("state", on ? "on" : "off")}};
}

Record unansweredRelayRecord(int relay, std::optional<bool> on) {
    return {{{"relay", std::to_string(relay), Field::Kind::Number, kRelayWidth},
             flag("answered", false, 8), // "ANSWERED"
             optionalText("state", on ? (*on ? "on" : "off") : "")}};
}

std::string_view resultName(Result result) {
    switch (result) {
    case Result::Pass:
        return "PASS";
    case Result::Fail:
        return "FAIL";
    case Result::NotStarted:
        return "NOT-STARTED";
    case Result::NotSaved:
        return "NOT-SAVED";
    case Result::SavedNotVerified:
        return "SAVED-NOT-VERIFIED";
    }
    return {};
}

Record verdictRecord(std::string_view mac, Result result, std::string_view reason) {
    return {{text("result", resultName(result), kResultWidth), text("mac", mac, kMacWidth),
             optionalText("reason", reason)}};
}

Record frameRecord(std::string_view item, Bytes bytes) {
    constexpr int kItemWidth = 10; // "keep-alive", the longest name
    return {{text("item", item, kItemWidth), text("bytes", hexDump(bytes))}};
}

Record moduleFrameRecord(std::string_view mac, std::string_view item, Bytes bytes) {
    Record record = frameRecord(item, bytes);
    record.fields.insert(record.fields.begin(), text("mac", mac, kMacWidth));
    return record;
}

Record sweepHostRecord(std::string_view ip) {
    return {{text("ip", ip)}};
}

std::string timestampText(std::chrono::system_clock::time_point time) {
    using namespace std::chrono;
    const auto millis = floor<milliseconds>(time);
    const auto day = floor<days>(millis);
    const year_month_day date{day};
    const hh_mm_ss clock{millis - day};
    char text[32];
    std::snprintf(
        text, sizeof text, "%04d-%02u-%02uT%02ld:%02ld:%02ld.%03ldZ", static_cast<int>(date.year()),
        static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
        static_cast<long>(clock.hours().count()), static_cast<long>(clock.minutes().count()),
        static_cast<long>(clock.seconds().count()), static_cast<long>(clock.subseconds().count()));
    return text;
}

} // namespace rmt
