/*
 * Turns the texts and choices of the configuration inputs into the payload sent for one item.
 * encodeConfigItem picks the encoder for the item; each encoder returns either a payload or an
 * InputFault that names the field, the text and what is accepted. describeFault makes the sentence
 * for the user from such a fault.
 */
#include "config/codec_items.h"

#include "protocol/baud_rates.h"

namespace rmt {

namespace {

constexpr std::uint8_t kUnused = 0xFF;

ItemEncoding shortForm(ConfigItem item, std::array<std::uint8_t, 4> value) {
    return {{commandByte(item), value[0], value[1], value[2], value[3]}, std::nullopt};
}

// The payload stays empty, so a caller has to look at the fault before it uses the bytes.
ItemEncoding refused(std::string field, std::string_view text, std::string accepts) {
    return {{}, InputFault{std::move(field), std::string(text), std::move(accepts)}};
}

// The settings the module must not take as a whole, once each part is a number.
std::optional<std::string> wholeAddressRefusal(ConfigItem item, const Ipv4Quad& value) {
    if (item == ConfigItem::SubnetMask)
        return maskRefusal(value);
    if (item == ConfigItem::LocalIp)
        return ownAddressRefusal(value);
    return std::nullopt;
}

// Stops at the first part that is not a number from 0 to 255 and names it counting from 1. The
// address is judged as a whole only once its four parts are known.
ItemEncoding encodeAddress(ConfigItem item, const std::array<std::string, 4>& parts) {
    Ipv4Quad value{};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const auto part = addressPart(parts[i]);
        if (!part)
            return refused(itemName(item) + " part " + std::to_string(i + 1), parts[i],
                           "a number from 0 to 255");
        value[i] = *part;
    }
    if (auto refusal = wholeAddressRefusal(item, value))
        return refused(itemName(item), dottedAddress(value), std::move(*refusal));
    return shortForm(item, value);
}

ItemEncoding encodePort(const std::string& text) {
    const auto port = portNumber(text);
    if (!port)
        return refused(itemName(ConfigItem::Port), text, "a number from 1 to 65535");
    // The low byte goes first: 50000 is 195 * 256 + 80, so the value bytes are 50 C3 FF FF.
    return shortForm(ConfigItem::Port, {static_cast<std::uint8_t>(*port % 256),
                                        static_cast<std::uint8_t>(*port / 256), kUnused, kUnused});
}

ItemEncoding encodeId(const std::array<std::string, 5>& texts) {
    // Filled with FF first: the command byte takes index 0 and the ID bytes 1 to 5, which leaves 6
    // to 16 as unused.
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

// Field "port", text "0" and accepts "a number from 1 to 65535" give: port: "0" is not accepted;
// it takes a number from 1 to 65535.
std::string describeFault(const InputFault& fault) {
    return fault.field + ": \"" + fault.text + "\" is not accepted; it takes " + fault.accepts +
           ".";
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
        return shortForm(item, {baudRateCode(in.baudRate), kUnused, kUnused, kUnused});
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
    // Reading and saving carry no value, so their payload is the command byte and four unused
    // bytes.
    return shortForm(item, {kUnused, kUnused, kUnused, kUnused});
}

} // namespace rmt
