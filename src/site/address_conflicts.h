// Modules that share an IP address: those a search lists, and those an apply
// file would make. Two modules on one address answer each other's traffic,
// so apply refuses a file that would do it before anything is sent.
#pragma once

#include "site/apply_file.h"

#include <string>
#include <vector>

namespace rmt {

// A module as the search listed it.
struct ListedModule {
    std::string ip;
    std::string mac; // MacText
};

// For each module listed, in the same order, the MACs of the other modules
// listed at its address (each once, in the list's order).
std::vector<std::vector<std::string>> sameAddress(const std::vector<ListedModule>& listed);

// The address the file gives the module; empty when it gives none.
std::string newAddress(const ApplyModule& module);

// One new address given to two modules of the file: the message, empty when
// there is none. Nothing can allow this.
std::string conflictWithinFile(const ApplyFile& file);

// A new address that a listed module keeps: one outside the file, or one in
// it that is given no new address. The message, empty when there is none.
std::string conflictWithListed(const ApplyFile& file, const std::vector<ListedModule>& listed);

} // namespace rmt
