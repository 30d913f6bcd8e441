#include "site/address_conflicts.h"

#include <algorithm>
#include <unordered_map>

namespace rmt {

namespace {

void addOnce(std::vector<std::string>& group, const std::string& member) {
    if (std::find(group.begin(), group.end(), member) == group.end())
        group.push_back(member);
}

// What a module of the file is given that a listed module keeps.
struct KeptAddress {
    const ApplyModule* module = nullptr; // null: no conflict
    std::string address;
    std::string keeper; // the MAC that keeps it
    bool keeperInFile = false;
};

KeptAddress keptAddress(const ApplyFile& file, const std::vector<ListedModule>& listed) {
    std::unordered_map<std::uint64_t, const ApplyModule*> inFile; // by the MAC's number
    for (const ApplyModule& module : file.modules)
        inFile.emplace(module.mac.number(), &module);
    const auto fileModuleOf = [&](const std::string& mac) -> const ApplyModule* {
        const std::optional<PackedMac> packed = PackedMac::of(mac);
        const auto found = packed ? inFile.find(packed->number()) : inFile.end();
        return found == inFile.end() ? nullptr : found->second;
    };
    std::unordered_multimap<std::string, std::string> kept; // address to a MAC that keeps it
    for (const ListedModule& module : listed) {
        const ApplyModule* inTheFile = fileModuleOf(module.mac);
        if (!inTheFile || newAddress(*inTheFile).empty())
            kept.emplace(module.ip, module.mac);
    }
    for (const ApplyModule& module : file.modules) {
        const std::string address = newAddress(module);
        const auto [first, last] = kept.equal_range(address);
        for (auto keeper = first; keeper != last; ++keeper)
            if (keeper->second != module.mac.text())
                return {&module, address, keeper->second, fileModuleOf(keeper->second) != nullptr};
    }
    return {};
}

} // namespace

ListedGroups groupListed(const std::vector<ListedModule>& listed) {
    ListedGroups groups;
    for (const ListedModule& module : listed) {
        addOnce(groups.macsAt[module.ip], module.mac);
        addOnce(groups.addressesOf[module.mac], module.ip);
    }
    return groups;
}

std::vector<std::string> othersThan(const std::vector<std::string>& group,
                                    const std::string& self) {
    std::vector<std::string> others = group;
    std::erase(others, self);
    return others;
}

std::vector<std::vector<std::string>> sameAddress(const std::vector<ListedModule>& listed) {
    const ListedGroups groups = groupListed(listed);
    std::vector<std::vector<std::string>> others;
    for (const ListedModule& module : listed)
        others.push_back(othersThan(groups.macsAt.at(module.ip), module.mac));
    return others;
}

std::vector<std::vector<std::string>> sameMac(const std::vector<ListedModule>& listed) {
    const ListedGroups groups = groupListed(listed);
    std::vector<std::vector<std::string>> others;
    for (const ListedModule& module : listed)
        others.push_back(othersThan(groups.addressesOf.at(module.mac), module.ip));
    return others;
}

std::string macAtTwoAddresses(const std::vector<ListedModule>& listed, const std::string& mac) {
    std::vector<std::string> addresses;
    for (const ListedModule& module : listed)
        if (module.mac == mac)
            addOnce(addresses, module.ip);
    if (addresses.size() < 2)
        return {};
    std::string named;
    for (std::size_t i = 0; i < addresses.size(); ++i)
        named += (i == 0 ? "" : i + 1 == addresses.size() ? " and " : ", ") + addresses[i];
    return mac + " answers from " + named +
           ": two modules share this MAC, and a frame sent by MAC reaches both";
}

std::string newAddress(const ApplyModule& module) {
    if (!module.items.has(ConfigItem::LocalIp))
        return {};
    return addressOfParts(module.items.inputs().localIp);
}

std::string addressOfParts(const std::array<std::string, 4>& parts) {
    std::string address;
    for (const std::string& part : parts)
        address += (address.empty() ? "" : ".") + std::to_string(std::stoi(part));
    return address;
}

std::string conflictWithinFile(const ApplyFile& file) {
    std::unordered_map<std::string, const ApplyModule*> given;
    for (const ApplyModule& module : file.modules) {
        const std::string address = newAddress(module);
        if (address.empty())
            continue;
        const auto [earlier, first] = given.emplace(address, &module);
        if (!first)
            return "line " + std::to_string(module.line) + ": " + module.mac.text() + " is given " +
                   address + ", which line " + std::to_string(earlier->second->line) + " gives " +
                   earlier->second->mac.text() + " too";
    }
    return {};
}

std::string conflictWithListed(const ApplyFile& file, const std::vector<ListedModule>& listed) {
    const KeptAddress kept = keptAddress(file, listed);
    if (!kept.module)
        return {};
    return "line " + std::to_string(kept.module->line) + ": " + kept.module->mac.text() +
           " is given " + kept.address + ", the address of " + kept.keeper +
           (kept.keeperInFile ? ", which the file leaves there" : ", which is not in the file") +
           " (--force writes it all the same)";
}

std::string conflictOfWrite(const std::string& mac, const ItemSet& items,
                            const std::vector<ListedModule>& listed) {
    const std::optional<PackedMac> packed = PackedMac::of(mac);
    if (!packed)
        return {}; // a write names a MAC it has read already
    const KeptAddress kept = keptAddress(ApplyFile{{ApplyModule{*packed, items, 0}}, {}}, listed);
    if (!kept.module)
        return {};
    return "--ip " + kept.address + " is the address of " + kept.keeper +
           " (--force writes it all the same)";
}

} // namespace rmt
