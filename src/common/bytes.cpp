#include "common/bytes.h"

#include <cerrno>
#include <iconv.h>

namespace rmt {

namespace {
constexpr char kDigits[] = "0123456789ABCDEF";
constexpr char kReplacement[] = "\xEF\xBF\xBD";
} // namespace

std::string hexByte(std::uint8_t value) {
    return {kDigits[value >> 4], kDigits[value & 0x0F]};
}

std::string hexGroups(Bytes bytes, char separator) {
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i > 0)
            text += separator;
        text += hexByte(bytes[i]);
    }
    return text;
}

std::string hexDump(Bytes bytes) { return hexGroups(bytes, ' '); }

std::string ansiToUtf8(Bytes bytes) {
    std::string out;
    iconv_t cd = iconv_open("UTF-8", "CP936");
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        // No converter: keep ASCII, replace the rest.
        for (auto b : bytes)
            out += b < 0x80 ? std::string(1, static_cast<char>(b)) : std::string(kReplacement);
        return out;
    }
    std::vector<char> in(bytes.begin(), bytes.end());
    char* inPtr = in.data();
    std::size_t inLeft = in.size();
    char buffer[256];
    while (inLeft > 0) {
        char* outPtr = buffer;
        std::size_t outLeft = sizeof buffer;
        std::size_t rc = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
        out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
        if (rc != static_cast<std::size_t>(-1))
            continue;
        if (errno == E2BIG)
            continue;
        // EILSEQ or EINVAL (an invalid or truncated sequence): one byte becomes U+FFFD.
        out += kReplacement;
        ++inPtr;
        --inLeft;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    iconv_close(cd);
    return out;
}

} // namespace rmt
