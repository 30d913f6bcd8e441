// Modules that share an IP address or a MAC: those a search lists, and those
// an apply file or a write would make. Two modules on one address answer each
// other's traffic, and a frame by MAC reaches every module with that MAC, so
// these are refused before anything is sent.
#pragma once

#include "site/apply_file.h"

#include <array>
#include <string>
#include <unordered_map>
#include <vector>

namespace rmt {

// A module as the search listed it.
struct ListedModule {
    std::string ip;
    std::string mac; // MacText
};

// The listed modules grouped once: the MACs at each address and the
// addresses of each MAC, each once, in the list's order.
struct ListedGroups {
    std::unordered_map<std::string, std::vector<std::string>> macsAt;
    std::unordered_map<std::string, std::vector<std::string>> addressesOf;
};
ListedGroups groupListed(const std::vector<ListedModule>& listed);

// The members of `group` but `self`.
std::vector<std::string> othersThan(const std::vector<std::string>& group, const std::string& self);

// For each module listed, in the same order, the MACs of the other modules
// listed at its address (each once, in the list's order).
std::vector<std::vector<std::string>> sameAddress(const std::vector<ListedModule>& listed);

// For each module listed, in the same order, the other addresses its MAC
// answered from (each once, in the list's order).
std::vector<std::vector<std::string>> sameMac(const std::vector<ListedModule>& listed);

// When `mac` answered from two addresses or more: the refusal, which names
// them; empty when it did not.
std::string macAtTwoAddresses(const std::vector<ListedModule>& listed, const std::string& mac);

// The address the file gives the module; empty when it gives none.
std::string newAddress(const ApplyModule& module);
// The address of the four parts of an address input, each as a number.
std::string addressOfParts(const std::array<std::string, 4>& parts);

// One new address given to two modules of the file: the message, empty when
// there is none. Nothing can allow this.
std::string conflictWithinFile(const ApplyFile& file);

// A new address that a listed module keeps: one outside the file, or one in
// it that is given no new address. The message, empty when there is none.
std::string conflictWithListed(const ApplyFile& file, const std::vector<ListedModule>& listed);

// The same for a write of `items` to `mac`: a new address that another
// listed module has. The message, empty when there is none.
std::string conflictOfWrite(const std::string& mac, const ItemSet& items,
                            const std::vector<ListedModule>& listed);

} // namespace rmt
