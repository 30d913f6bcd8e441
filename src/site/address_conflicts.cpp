#include "site/address_conflicts.h"

#include <algorithm>
#include <unordered_map>

namespace rmt {

std::vector<std::vector<std::string>> sameAddress(const std::vector<ListedModule>& listed) {
    std::unordered_map<std::string, std::vector<std::string>> byAddress;
    for (const ListedModule& module : listed) {
        std::vector<std::string>& macs = byAddress[module.ip];
        if (std::find(macs.begin(), macs.end(), module.mac) == macs.end())
            macs.push_back(module.mac);
    }
    std::vector<std::vector<std::string>> others;
    for (const ListedModule& module : listed) {
        std::vector<std::string> macs = byAddress[module.ip];
        std::erase(macs, module.mac);
        others.push_back(std::move(macs));
    }
    return others;
}

std::string newAddress(const ApplyModule& module) {
    if (!module.items.has(ConfigItem::LocalIp))
        return {};
    std::string address;
    for (const std::string& part : module.items.inputs.localIp)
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
            return "line " + std::to_string(module.line) + ": " + module.mac + " is given " +
                   address + ", which line " + std::to_string(earlier->second->line) + " gives " +
                   earlier->second->mac + " too";
    }
    return {};
}

std::string conflictWithListed(const ApplyFile& file, const std::vector<ListedModule>& listed) {
    std::unordered_map<std::string, const ApplyModule*> inFile;
    for (const ApplyModule& module : file.modules)
        inFile.emplace(module.mac, &module);
    std::unordered_multimap<std::string, std::string> kept; // address to a MAC that keeps it
    for (const ListedModule& module : listed) {
        const auto found = inFile.find(module.mac);
        if (found == inFile.end() || newAddress(*found->second).empty())
            kept.emplace(module.ip, module.mac);
    }
    for (const ApplyModule& module : file.modules) {
        const std::string address = newAddress(module);
        const auto [first, last] = kept.equal_range(address);
        for (auto keeper = first; keeper != last; ++keeper) {
            if (keeper->second == module.mac)
                continue;
            return "line " + std::to_string(module.line) + ": " + module.mac + " is given " +
                   address + ", the address of " + keeper->second +
                   (inFile.contains(keeper->second) ? ", which the file leaves there"
                                                    : ", which is not in the file") +
                   " (--force writes it all the same)";
        }
    }
    return {};
}

} // namespace rmt
