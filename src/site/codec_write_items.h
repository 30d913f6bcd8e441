// The configuration items a script writes, by the names of the write options
// and the apply file's columns: each value checked as the window checks its
// input, and the frames a write of those items sends.
#pragma once

#include "config/codec_items.h"
#include "protocol/baud_rates.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rmt {

struct WritableItem {
    std::string_view name; // option and column name: "ip", "mask", ...
    ConfigItem item;
    std::string_view valueName;   // for the help: "ADDRESS", "PORT", ...
    std::string_view description; // for the help
};

// In the order the module receives them.
std::span<const WritableItem> writableItems();
const WritableItem* writableItem(std::string_view name);

// The name an item goes by in a script's output; "save" for Save.
std::string_view optionName(ConfigItem item);

// The help's description of an item, with the words a listed value takes.
std::string itemDescription(const WritableItem& item);

// The values of the items that take one of a fixed list: the Mode words and
// the baud rates are those of protocol/work_modes.h and protocol/baud_rates.h.
std::span<const std::string_view> switchNames(); // "on", "off"

// The Static IP or DHCP choice goes by this name. The module takes no item
// for it, so a write sends nothing for it; the DHCP state of the read-back is
// compared with it instead.
inline constexpr std::string_view kAssignName = "assign";
std::span<const std::string_view> assignNames(); // "static", "dhcp"

// The keys of a module's record that no item writes: read prints them, and
// apply takes them and sends nothing for them ("user", "pppoe", "password").
bool isRecordOnlyName(std::string_view name);

// One item given and its value, as the text its option takes.
struct ItemValue {
    ConfigItem item;
    std::string text;
};

// The items given for one module, each with its value's text, and the
// Static/DHCP choice, packed in one string: a set of a value or two stays
// inside it, so a file of many modules takes some tens of bytes a module,
// where the window's whole form is some 760. inputs() makes that form when a
// write or a view needs it.
class ItemSet {
public:
    // The assign choice, when given: true for DHCP.
    std::optional<bool> dhcp() const;
    void setDhcp(bool dhcp);

    // Each item at most once, in the order given.
    std::vector<ItemValue> values() const;
    std::vector<ConfigItem> items() const;
    bool has(ConfigItem item) const;
    bool empty() const { return m_packed.empty(); }
    // The window's form holding the values given; its other inputs are those
    // of a form that holds nothing.
    ConfigInputs inputs() const;

private:
    friend std::optional<InputFault> setItemValue(ItemSet& set, const WritableItem& item,
                                                  std::string_view text);
    static constexpr char kNoChoice = '-', kStatic = 's', kDhcp = 'd';
    // Empty for a set of nothing. Else its first byte the choice; then each
    // value as its item's command byte, its length in seven-bit groups, its text.
    std::string m_packed;
};

// Takes an item's value text into the set; a later value of the same item
// replaces the earlier one. The fault names the item's field and what it takes.
std::optional<InputFault> setItemValue(ItemSet& set, const WritableItem& item,
                                       std::string_view text);

// nullopt for the name of an item or of the assign choice; else the fault
// that lists the names.
std::optional<InputFault> checkName(std::string_view name);

// A value by its name, an item's or the assign choice's.
std::optional<InputFault> setNamedValue(ItemSet& set, std::string_view name, std::string_view text);

struct OutgoingFrame {
    ConfigItem item;
    ByteFrame bytes;
};

// The frames of a write: the items given, in the order of the window's write
// sequence, then Save. Over UDP each is wrapped for the module at `target`;
// over TCP (no target) the payloads go bare. Every item of the set encodes, as
// setItemValue checked it.
std::vector<OutgoingFrame> writeFrames(const ItemSet& set,
                                       const std::optional<DeviceAddress>& target);

} // namespace rmt
