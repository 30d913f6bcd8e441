/*
 * Checks named text values, keeps them in the packed string of an ItemSet and turns the set into
 * the frames of a write. A value enters through setNamedValue or setItemValue, which test its form
 * with takeValue and then its encoding, and only then repack the set. Readers walk the string with
 * forEachValue, and inputs() replays the texts through takeValue to rebuild what encodeConfigItem
 * needs. The static or DHCP choice sits in the first byte, apart from the values, and gives no
 * frame.
 */
#include "site/codec_write_items.h"

#include "config/codec_steps.h"
#include "protocol/baud_rates.h"

#include <algorithm>
#include <array>
#include <string>

namespace rmt {

namespace {

// The one list of names that can be written: lookups, option names and the "accepts" text of
// checkName all come from it, the last in this order.
constexpr std::array kItems{
    WritableItem{"id", ConfigItem::IdConfig, "BYTES",
                 "the five ID CONFIG bytes, hexadecimal, joined by \"-\""},
    WritableItem{"keep-alive", ConfigItem::KeepAlive, "on|off", "keep-alive of the connection"},
    WritableItem{"ip", ConfigItem::LocalIp, "ADDRESS", "the module's own IP address"},
    WritableItem{"peer-ip", ConfigItem::PeerIp, "ADDRESS", "the IP address of the module's peer"},
    WritableItem{"gateway", ConfigItem::Gateway, "ADDRESS", "the gateway"},
    WritableItem{"mode", ConfigItem::WorkMode, "MODE", ""}, // the words: itemDescription
    WritableItem{"port", ConfigItem::Port, "PORT", "the module's port"},
    WritableItem{"baud-rate", ConfigItem::BaudRate, "RATE",
                 "the serial rate to the reader, one the window lists"},
    WritableItem{"mask", ConfigItem::SubnetMask, "MASK", "the subnet mask"},
};

// The positions count: takeValue reads entry 0 as on, and setNamedValue reads entry 1 of the next
// array as dhcp.
constexpr std::array<std::string_view, 2> kSwitches{"on", "off"};
constexpr std::array<std::string_view, 2> kAssigns{"static", "dhcp"};

constexpr int kFirstStep = 15;

// Three words give "a, b or c", two give "a or b", and a single one stands alone.
std::string joined(std::span<const std::string_view> words) {
    std::string text;
    for (std::size_t i = 0; i < words.size(); ++i)
        text += std::string(i == 0                  ? ""
                            : i + 1 == words.size() ? " or "
                                                    : ", ") +
                std::string(words[i]);
    return text;
}

// The match is exact, case included. The position found is itself the value stored for the work
// mode and baud rate, so the order of those lists matters.
std::optional<int> entryOf(std::span<const std::string_view> entries, std::string_view text) {
    const auto at = std::find(entries.begin(), entries.end(), text);
    if (at == entries.end())
        return std::nullopt;
    return static_cast<int>(at - entries.begin());
}

// Any item that is not one of the other three addresses falls to localIp, so callers must pass
// address items only, as takeValue's case labels do.
std::array<std::string, 4>& addressOf(ConfigInputs& in, ConfigItem item) {
    switch (item) {
    case ConfigItem::PeerIp:
        return in.peerIp;
    case ConfigItem::Gateway:
        return in.gateway;
    case ConfigItem::SubnetMask:
        return in.subnetMask;
    default:
        return in.localIp;
    }
}

// Writes the value into the inputs; a fault when it is not of the item's form.
std::optional<InputFault> takeValue(ConfigInputs& in, ConfigItem item, std::string_view text) {
    // Each fault is returned before anything is stored, so a refused value leaves `in` as it was.
    // Only the form is tested here: a port is taken as any text and left to encodeConfigItem.
    const std::string value(text);
    switch (item) {
    case ConfigItem::LocalIp:
    case ConfigItem::PeerIp:
    case ConfigItem::Gateway:
    case ConfigItem::SubnetMask: {
        const auto parts = splitAt(text, '.');
        if (parts.size() != 4)
            return InputFault{itemName(item), value,
                              "four numbers from 0 to 255 joined by \".\", such as 192.168.0.18"};
        // 010 is 10 to the module but 8 to many a socket layer: neither is guessed.
        if (std::any_of(parts.begin(), parts.end(), [](std::string_view part) {
                // A lone "0" passes; "010" is refused. A part that strictOctet does not accept is
                // not reported here but goes on to the encoding.
                return part.size() > 1 && part.front() == '0' && strictOctet(part);
            }))
            return InputFault{itemName(item), value,
                              "its numbers written without leading zeros, such as 192.168.0.18"};
        std::copy(parts.begin(), parts.end(), addressOf(in, item).begin());
        return std::nullopt;
    }
    case ConfigItem::Port:
        in.port = value;
        return std::nullopt;
    case ConfigItem::WorkMode: {
        const auto entry = entryOf(workModeWords(), text);
        if (!entry)
            return InputFault{itemName(item), value, joined(workModeWords())};
        in.workMode = *entry;
        return std::nullopt;
    }
    case ConfigItem::BaudRate: {
        const auto entry = entryOf(baudRates(), text);
        if (!entry)
            return InputFault{itemName(item), value, joined(baudRates())};
        in.baudRate = *entry;
        // The text is kept beside the index because itemChanges reports the rate from it.
        in.baudRateText = value;
        return std::nullopt;
    }
    case ConfigItem::KeepAlive: {
        const auto entry = entryOf(kSwitches, text);
        if (!entry)
            return InputFault{"Keep-alive", value, joined(kSwitches)};
        in.keepAlive = *entry == 0;
        return std::nullopt;
    }
    case ConfigItem::IdConfig: {
        const auto parts = splitAt(text, '-');
        if (parts.size() != in.id.size())
            return InputFault{itemName(item), value,
                              "five hexadecimal bytes joined by \"-\", such as 01-0A-FF-10-05"};
        std::copy(parts.begin(), parts.end(), in.id.begin());
        return std::nullopt;
    }
    default:
        return InputFault{"Item", value, "one of the items a write sends"};
    }
}

} // namespace

std::span<const WritableItem> writableItems() {
    return kItems;
}

// Null for an unknown name, and also for the static or DHCP choice, which is no table entry. The
// pointer is into a constant table and stays valid.
const WritableItem* writableItem(std::string_view name) {
    const auto at = std::find_if(kItems.begin(), kItems.end(),
                                 [name](const WritableItem& item) { return item.name == name; });
    return at == kItems.end() ? nullptr : &*at;
}

// Save has no table entry because it carries no value to set, so it is named here; other items
// outside the table give an empty view.
std::string_view optionName(ConfigItem item) {
    if (item == ConfigItem::Save)
        return "save";
    const auto at = std::find_if(kItems.begin(), kItems.end(),
                                 [item](const WritableItem& entry) { return entry.item == item; });
    return at == kItems.end() ? std::string_view() : at->name;
}

// The mode and rate texts are built from the lists that takeValue checks against, so the help
// follows a change of those lists.
std::string itemDescription(const WritableItem& item) {
    if (item.item == ConfigItem::WorkMode)
        return joined(workModeWords());
    if (item.item == ConfigItem::BaudRate)
        return std::string(item.description) + " from " + std::string(baudRates().front()) +
               " to " + std::string(baudRates().back());
    return std::string(item.description);
}

std::span<const std::string_view> switchNames() {
    return kSwitches;
}

std::span<const std::string_view> assignNames() {
    return kAssigns;
}

// These names are no writable items and checkName would refuse them, so a caller that wants to
// skip them must ask here first, as headerFault and addModule do.
bool isRecordOnlyName(std::string_view name) {
    return name == "user" || name == "pppoe" || name == "password";
}

namespace {

// Each value of a packed set in turn, from the byte after the choice.
template <typename Visit> void forEachValue(std::string_view packed, Visit visit) {
    // Byte 0 is the choice; then each value is an item byte, a length and its text. An empty
    // string ends the loop at once. Nothing checks the bounds, so the values must be whole ones,
    // as appendValue writes them.
    std::size_t at = 1;
    while (at < packed.size()) {
        const auto item = static_cast<ConfigItem>(static_cast<std::uint8_t>(packed[at++]));
        std::size_t length = 0;
        // The length comes in groups of seven bits, lowest first, with the high bit set on all but
        // the last: AC 02 is 44 + (2 << 7) = 300.
        for (int shift = 0;; shift += 7) {
            const auto group = static_cast<std::uint8_t>(packed[at++]);
            length |= std::size_t(group & 0x7F) << shift;
            if (!(group & 0x80))
                break;
        }
        visit(item, packed.substr(at, length));
        at += length;
    }
}

// The counterpart of forEachValue, which casts the first byte straight back to ConfigItem; the two
// must change together.
void appendValue(std::string& packed, ConfigItem item, std::string_view text) {
    packed += static_cast<char>(commandByte(item));
    std::size_t length = text.size();
    for (; length >= 0x80; length >>= 7)
        packed += static_cast<char>(0x80 | (length & 0x7F));
    packed += static_cast<char>(length);
    packed += text;
}

} // namespace

std::optional<bool> ItemSet::dhcp() const {
    if (m_packed.empty() || m_packed[0] == kNoChoice)
        return std::nullopt;
    return m_packed[0] == kDhcp;
}

void ItemSet::setDhcp(bool dhcp) {
    // The choice byte must exist before it is assigned. Values that follow it are left as they
    // are.
    if (m_packed.empty())
        m_packed += kNoChoice;
    m_packed[0] = dhcp ? kDhcp : kStatic;
}

std::vector<ItemValue> ItemSet::values() const {
    std::vector<ItemValue> values;
    forEachValue(m_packed, [&](ConfigItem item, std::string_view text) {
        values.push_back({item, std::string(text)});
    });
    return values;
}

std::vector<ConfigItem> ItemSet::items() const {
    std::vector<ConfigItem> items;
    forEachValue(m_packed, [&](ConfigItem item, std::string_view) { items.push_back(item); });
    return items;
}

bool ItemSet::has(ConfigItem item) const {
    bool has = false;
    forEachValue(m_packed, [&](ConfigItem given, std::string_view) { has = has || given == item; });
    return has;
}

// Rebuilt from defaults at each call, so a caller with several items to encode keeps the result.
// Items not in the set hold their default, and the DHCP choice is not included.
ConfigInputs ItemSet::inputs() const {
    ConfigInputs inputs;
    // Every text here passed setItemValue, so none is refused.
    forEachValue(m_packed,
                 [&](ConfigItem item, std::string_view text) { takeValue(inputs, item, text); });
    return inputs;
}

std::optional<InputFault> setItemValue(ItemSet& set, const WritableItem& item,
                                       std::string_view text) {
    // The new value is tried on a copy of the inputs, so after either fault the set is unchanged.
    ConfigInputs inputs = set.inputs();
    if (auto fault = takeValue(inputs, item.item, text))
        return fault;
    // The value is in the window's form; now the same encoding the window
    // uses refuses what the module cannot take.
    if (auto fault = encodeConfigItem(item.item, inputs).fault)
        return fault;
    // The set again, with this value in the place of the item's earlier one.
    std::string packed(1, set.m_packed.empty() ? ItemSet::kNoChoice : set.m_packed[0]);
    // A repeated item keeps its place: port, ip and then a new port is still port, ip. An item not
    // yet in the set goes to the end.
    bool placed = false;
    forEachValue(set.m_packed, [&](ConfigItem given, std::string_view earlier) {
        placed = placed || given == item.item;
        appendValue(packed, given, given == item.item ? text : earlier);
    });
    if (!placed)
        appendValue(packed, item.item, text);
    // Replaced only after the walk, since the views given to the visitor point into the old
    // string.
    set.m_packed = std::move(packed);
    return std::nullopt;
}

std::optional<InputFault> checkName(std::string_view name) {
    if (writableItem(name) || name == kAssignName)
        return std::nullopt;
    std::vector<std::string_view> names;
    for (const WritableItem& item : kItems)
        names.push_back(item.name);
    names.push_back(kAssignName);
    return InputFault{"Item", std::string(name), joined(names)};
}

std::optional<InputFault> setNamedValue(ItemSet& set, std::string_view name,
                                        std::string_view text) {
    if (const WritableItem* item = writableItem(name))
        return setItemValue(set, *item, text);
    // The name is known to be no table entry here, so checkName is sure to return a fault.
    if (name != kAssignName)
        return checkName(name);
    const auto entry = entryOf(kAssigns, text);
    if (!entry)
        return InputFault{"Static IP or DHCP", std::string(text), joined(kAssigns)};
    set.setDhcp(*entry == 1);
    return std::nullopt;
}

std::vector<OutgoingFrame> writeFrames(const ItemSet& set,
                                       const std::optional<DeviceAddress>& target) {
    std::vector<OutgoingFrame> frames;
    const ConfigInputs inputs = set.inputs();
    // Frames follow the step numbers downwards, not the order in which values were set. Numbers
    // without a step are passed over.
    for (int step = kFirstStep; step >= 1; --step) {
        const auto sent = writeStep(step);
        // Save does not depend on the set, so its frame is made even when the set holds no value.
        if (!sent || (sent->item != ConfigItem::Save && !set.has(sent->item)))
            continue;
        // Without a target the bare payload is the frame; with one it is wrapped for that address.
        ConfigPayload payload = encodeConfigItem(sent->item, inputs).payload;
        frames.push_back({sent->item, target ? wrapAddressedFrame(payload, *target) : payload});
    }
    return frames;
}

} // namespace rmt
