// What a ModuleServer serves: how many modules, where, with which identities,
// faults and card stream.
#pragma once

#include "model/fault_syntax.h"
#include "model/identity.h"

#include <QHostAddress>
#include <QStringList>
#include <optional>
#include <string>
#include <vector>

namespace rmt::sim {

struct ServerOptions {
    int modules = 1;
    // Module k is served on firstAddress + k - 1.
    QHostAddress firstAddress{QStringLiteral("127.0.0.2")};
    quint16 udpPort = 60000;
    quint16 tcpPort = 50000;
    // The first module's; the later ones count up from it.
    std::optional<Mac> firstMac;
    std::optional<DeviceId> firstDeviceId;
    std::vector<FaultSetting> faults;
    // Every open reader connection gets a card this often; 0: never.
    int cardEveryMs = 0;
    // Given: one module in each of these network namespaces, on the
    // namespace's own address; modules and firstAddress are then not used.
    QStringList namespaces;
    // The configuration every module starts with, beside its defaults.
    std::string userName;
    std::string password;
    bool dhcp = false;
    // The address the junk of junk=RATE comes from; none: the one after the
    // last module's.
    std::optional<QHostAddress> junkFrom;
};

// The rate of the junk=RATE or strays=RATE among the faults (the last one
// given); 0: none. Strays: that last one was strays=RATE.
int junkRate(const ServerOptions& options);
bool junkIsStrays(const ServerOptions& options);

// Module k (1, 2, ...) of the options, served on ip.
ModuleIdentity identityFor(const ServerOptions& options, int k, Ipv4 ip);

} // namespace rmt::sim
