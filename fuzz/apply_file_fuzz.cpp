// Any file given to apply, CSV or JSON. Either the file is refused with a
// reason and gives no module, or every module it gives can be written: a MAC
// the frames can address, named once, at least one item, every item encoding.
#include "fuzz_check.h"

#include "site/apply_file.h"
#include "config/codec.h"

#include <set>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const rmt::ApplyFile file =
        rmt::readApplyFile(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!file.error.empty()) {
        FUZZ_EXPECT(file.modules.empty());
        return 0;
    }
    FUZZ_EXPECT(!file.modules.empty());
    std::set<std::string> macs;
    int line = 0;
    for (const rmt::ApplyModule& module : file.modules) {
        const std::string mac = module.mac.text();
        FUZZ_EXPECT(rmt::deviceAddressOf(mac).has_value());
        FUZZ_EXPECT(macs.insert(mac).second);
        // In file order; the objects of a JSON array may share a line.
        FUZZ_EXPECT(module.line > 0 && module.line >= line);
        line = module.line;
        FUZZ_EXPECT(!module.items.empty());
        const rmt::ConfigInputs inputs = module.items.inputs();
        for (rmt::ConfigItem item : module.items.items())
            FUZZ_EXPECT(!rmt::encodeConfigItem(item, inputs).fault);
        const auto frames = rmt::writeFrames(module.items, rmt::deviceAddressOf(mac));
        FUZZ_EXPECT(frames.size() == module.items.items().size() + 1);
        FUZZ_EXPECT(frames.back().item == rmt::ConfigItem::Save);
    }
    return 0;
}
