// Any datagram taken as the acknowledgement of a write step, as the reply tick
// takes it. The first byte picks the step the sequence stands at and the
// inputs the status text reads; the rest is the received frame.
#include "fuzz_check.h"

#include "config/codec.h"

namespace {

constexpr rmt::ConfigItem kItems[] = {
    rmt::ConfigItem::LocalIp,    rmt::ConfigItem::PeerIp,     rmt::ConfigItem::Gateway,
    rmt::ConfigItem::WorkMode,   rmt::ConfigItem::Port,       rmt::ConfigItem::BaudRate,
    rmt::ConfigItem::SubnetMask, rmt::ConfigItem::ReadConfig, rmt::ConfigItem::Pppoe,
    rmt::ConfigItem::KeepAlive,  rmt::ConfigItem::IdConfig,   rmt::ConfigItem::Save};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3)
        return 0; // under two frame bytes the tick reports a communication error
    const int configStep = data[0] % 18 - 1; // -1 after a finished write .. 16
    rmt::ConfigInputs inputs;
    inputs.port = "50000";
    inputs.workMode = data[0] >> 6;
    inputs.baudRateText = "1200";
    inputs.keepAlive = data[0] & 0x20;
    const rmt::ByteFrame reply = rmt::trimReply(rmt::Bytes(data + 1, size - 1));

    // One reply acknowledges at most one item.
    int matches = 0;
    for (rmt::ConfigItem item : kItems)
        matches += rmt::matchAcknowledgement(reply, rmt::commandByte(item));
    FUZZ_EXPECT(matches <= 1);

    const auto sent = rmt::writeStep(configStep + 1);
    if (!sent || !rmt::matchAcknowledgement(reply, rmt::commandByte(sent->item)))
        return 0;
    const std::string text = rmt::acknowledgementText(sent->item, inputs);
    FUZZ_EXPECT(!text.empty() && rmt::fuzz::isUtf8(text));
    return 0;
}
