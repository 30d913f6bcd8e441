#include "model/module_config.h"

namespace rmt::sim {

ModuleConfig defaultConfig(const ModuleIdentity& identity) {
    ModuleConfig config;
    config.localIp = identity.ip;
    config.remoteIp = {identity.ip[0], identity.ip[1], identity.ip[2], 88};
    config.gateway = {identity.ip[0], identity.ip[1], identity.ip[2], 1};
    config.idBytes = identity.deviceId;
    return config;
}

} // namespace rmt::sim
