#include "config/codec_items.h"

#include <charconv>
#include <cmath>

namespace rmt {

namespace {

constexpr std::uint8_t kUnused = 0xFF;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::optional<int> hexValue(char c) {
    if (isDigit(c))
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return std::nullopt;
}

// Digits with an optional fraction: "18", "12.5", "12.", ".5".
bool isPlainDecimal(std::string_view text) {
    bool digits = false;
    bool point = false;
    for (char c : text) {
        if (isDigit(c))
            digits = true;
        else if (c == '.' && !point)
            point = true;
        else
            return false;
    }
    return digits;
}

// The Mode list's entries in order: "TCP Serve", "TCP Client", "UDP Client", "UDP Serve".
constexpr std::array<std::uint8_t, 4> kWorkModeCodes = {0x00, 0x01, 0x04, 0x02};

std::uint8_t baudCode(int entry) {
    constexpr std::uint8_t kCodes[] = {0xFC, 0xFC, 0x20, 0x40, 0xA0, 0xD0, 0xE0,
                                       0xE8, 0xF0, 0xF4, 0xF8, 0xFC, 0xFE};
    return entry >= 0 && entry < 13 ? kCodes[entry] : 0xFC;
}

ItemEncoding shortForm(ConfigItem item, std::array<std::uint8_t, 4> value) {
    return {{commandByte(item), value[0], value[1], value[2], value[3]}, std::nullopt};
}

ItemEncoding refused(std::string field, std::string_view text, std::string accepts) {
    return {{}, InputFault{std::move(field), std::string(text), std::move(accepts)}};
}

ItemEncoding encodeAddress(ConfigItem item, const std::array<std::string, 4>& parts) {
    std::array<std::uint8_t, 4> value{};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const auto part = addressPart(parts[i]);
        if (!part)
            return refused(itemName(item) + " part " + std::to_string(i + 1), parts[i],
                           "a number from 0 to 255");
        value[i] = *part;
    }
    return shortForm(item, value);
}

ItemEncoding encodePort(const std::string& text) {
    const auto port = portNumber(text);
    if (!port)
        return refused(itemName(ConfigItem::Port), text, "a number from 1 to 65535");
    return shortForm(ConfigItem::Port, {static_cast<std::uint8_t>(*port % 256),
                                        static_cast<std::uint8_t>(*port / 256), kUnused, kUnused});
}

ItemEncoding encodeId(const std::array<std::string, 5>& texts) {
    ConfigPayload payload(kLongPayloadSize, kUnused);
    payload[0] = commandByte(ConfigItem::IdConfig);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const auto value = idByte(texts[i]);
        if (!value)
            return refused(itemName(ConfigItem::IdConfig) + " byte " + std::to_string(i + 1),
                           texts[i], "a hexadecimal value from 00 to FF");
        payload[1 + i] = *value;
    }
    return {payload, std::nullopt};
}

} // namespace

std::string itemName(ConfigItem item) {
    switch (item) {
    case ConfigItem::LocalIp:
        return "Local IP";
    case ConfigItem::PeerIp:
        return "Peer IP";
    case ConfigItem::Gateway:
        return "Gateway";
    case ConfigItem::WorkMode:
        return "Mode";
    case ConfigItem::Port:
        return "Port";
    case ConfigItem::BaudRate:
        return "Baud rate";
    case ConfigItem::SubnetMask:
        return "Subnet";
    case ConfigItem::ReadConfig:
        return "Read Config";
    case ConfigItem::Pppoe:
        return "PPPoE";
    case ConfigItem::KeepAlive:
        return "Keep alive";
    case ConfigItem::IdConfig:
        return "ID CONFIG";
    case ConfigItem::Save:
        return "Save";
    }
    return {};
}

std::uint8_t workModeCode(int entry) {
    return entry >= 0 && entry < int(kWorkModeCodes.size()) ? kWorkModeCodes[std::size_t(entry)]
                                                            : 0x00;
}

int workModeEntry(std::uint8_t code) {
    for (std::size_t entry = 0; entry < kWorkModeCodes.size(); ++entry)
        if (kWorkModeCodes[entry] == code)
            return int(entry);
    return -1;
}

std::string describeFault(const InputFault& fault) {
    return fault.field + ": \"" + fault.text + "\" is not accepted; it takes " + fault.accepts +
           ".";
}

std::optional<std::uint8_t> addressPart(std::string_view text) {
    text = trimBlanks(text);
    if (!isPlainDecimal(text))
        return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    // The default rounding mode takes an exact half to the even neighbour.
    value = std::nearbyint(value);
    if (value > 255)
        return std::nullopt;
    return static_cast<std::uint8_t>(value);
}

std::optional<std::uint8_t> idByte(std::string_view text) {
    // A device ID is typed digit for digit: a text that is not all hexadecimal
    // is a typing error to refuse, not a value to guess.
    text = trimBlanks(text);
    if (text.empty() || text.size() > 2)
        return std::nullopt;
    int value = 0;
    for (char c : text) {
        const auto digit = hexValue(c);
        if (!digit)
            return std::nullopt;
        value = value * 16 + *digit;
    }
    return static_cast<std::uint8_t>(value);
}

ItemEncoding encodeConfigItem(ConfigItem item, const ConfigInputs& in) {
    switch (item) {
    case ConfigItem::LocalIp:
        return encodeAddress(item, in.localIp);
    case ConfigItem::PeerIp:
        return encodeAddress(item, in.peerIp);
    case ConfigItem::Gateway:
        return encodeAddress(item, in.gateway);
    case ConfigItem::SubnetMask:
        return encodeAddress(item, in.subnetMask);
    case ConfigItem::WorkMode:
        return shortForm(item, {workModeCode(in.workMode), kUnused, kUnused, kUnused});
    case ConfigItem::Port:
        return encodePort(in.port);
    case ConfigItem::BaudRate:
        return shortForm(item, {baudCode(in.baudRate), kUnused, kUnused, kUnused});
    case ConfigItem::Pppoe:
        // The window has no PPPoE setting: every write switches it off.
        return shortForm(item, {0x00, kUnused, kUnused, kUnused});
    case ConfigItem::KeepAlive:
        return shortForm(item,
                         {std::uint8_t(in.keepAlive ? 0x01 : 0x00), kUnused, kUnused, kUnused});
    case ConfigItem::IdConfig:
        return encodeId(in.id);
    case ConfigItem::ReadConfig:
    case ConfigItem::Save:
        break;
    }
    return shortForm(item, {kUnused, kUnused, kUnused, kUnused});
}

} // namespace rmt
