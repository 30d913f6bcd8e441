// The part of an input an error message quotes: at most 80 characters, so
// that a runaway cell or key cannot flood the terminal.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace rmt {

inline constexpr std::size_t kMostQuoted = 80;

// The text's first 80 characters (UTF-8 sequences kept whole), and "..." when
// there was more.
inline std::string excerpt(std::string_view text) {
    std::size_t characters = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if ((byte & 0xC0) != 0x80 && characters++ == kMostQuoted)
            return std::string(text.substr(0, at)) + "...";
    }
    return std::string(text);
}

} // namespace rmt
