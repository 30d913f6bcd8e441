// Any chunk taken as the reply to the device-ID request: three byte pairs give
// bytes 1 to 5 as hexadecimal groups, every other length an empty ID.
#include "fuzz_check.h"

#include "reader/codec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string id = rmt::decodeDeviceId(rmt::Bytes(data, size));
    if (size != 6 && size != 7) {
        FUZZ_EXPECT(id.empty());
        return 0;
    }
    FUZZ_EXPECT(id == rmt::hexGroups(rmt::Bytes(data + 1, 5)));
    return 0;
}
