// Writes the program's bash completion script to the file named, at build
// time, for the install rules.
#include "cli/bash_completion.h"

#include <fstream>

int main(int argc, char* argv[]) {
    if (argc != 2)
        return 2;
    std::ofstream file(argv[1], std::ios::binary);
    file << rmt::bashCompletionScript();
    return file.good() ? 0 : 1;
}
