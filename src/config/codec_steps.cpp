#include "config/codec_steps.h"

namespace rmt {

namespace {
constexpr int kFirstStep = 15;
} // namespace

std::optional<WriteStep> writeStep(int step) {
    switch (step) {
    case 15:
        return WriteStep{ConfigItem::IdConfig};
    case 14:
        return WriteStep{ConfigItem::KeepAlive};
    case 11:
        return WriteStep{ConfigItem::Pppoe};
    case 10:
        return WriteStep{ConfigItem::LocalIp};
    case 9:
        return WriteStep{ConfigItem::PeerIp};
    case 8:
        return WriteStep{ConfigItem::Gateway};
    case 7:
        return WriteStep{ConfigItem::WorkMode};
    case 6:
        return WriteStep{ConfigItem::Port};
    case 5:
        return WriteStep{ConfigItem::BaudRate};
    case 4:
        return WriteStep{ConfigItem::SubnetMask};
    case 1:
        return WriteStep{ConfigItem::Save};
    default:
        return std::nullopt;
    }
}

std::optional<InputFault> checkSequenceInputs(const ConfigInputs& inputs, bool withIdConfig) {
    for (int step = withIdConfig ? kFirstStep : kFirstStep - 1; step >= 1; --step) {
        const auto sent = writeStep(step);
        if (!sent)
            continue;
        if (auto fault = encodeConfigItem(sent->item, inputs).fault)
            return fault;
    }
    return std::nullopt;
}

std::string acknowledgementText(ConfigItem item, const ConfigInputs& in) {
    switch (item) {
    case ConfigItem::IdConfig:
        return "ID Config success";
    case ConfigItem::KeepAlive:
        return in.keepAlive ? "Keep Alived Enable" : "Keep Alived Disable";
    case ConfigItem::Pppoe:
        return "pppoe Disable";
    case ConfigItem::LocalIp:
        return "local ip  Config success";
    case ConfigItem::PeerIp:
        return "Remote IP  Config success";
    case ConfigItem::Gateway:
        return "Gateway Config success";
    case ConfigItem::WorkMode:
        // Entry 0, or none, sends the code 00: "TCP Server".
        return std::string(workModeOfCode(workModeCode(in.workMode))->acknowledgement);
    case ConfigItem::Port:
        return "port" + in.port;
    case ConfigItem::BaudRate:
        return "baudrate" + in.baudRateText;
    case ConfigItem::SubnetMask:
        return "subnet mask Config success";
    case ConfigItem::Save:
        return "save configuration  success ";
    case ConfigItem::ReadConfig:
        break;
    }
    return {};
}

} // namespace rmt
