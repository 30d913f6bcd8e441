// The IPv4 interfaces of this machine (of the network namespace the program
// runs in), as the socket layer reports them.
#pragma once

#include "net/adapter.h"

namespace rmt {

// Every interface with an IPv4 address, up or down, loopback included; one
// entry per interface, with its first IPv4 address.
QList<Adapter> machineAdapters();

// The first IPv4 address of the interface with that index, as
// machineAdapters() has it, asked of that interface alone: a read of every
// interface costs far more when the PC has hundreds. Empty when it has none.
QString interfaceIpv4(int index);

// The first IPv4 address of an interface that is up and not loopback;
// 127.0.0.1 when there is none.
QString firstLocalIpv4();

} // namespace rmt
