#include "discovery/udp_discovery.h"

namespace rmt {

void UdpDiscovery::searchDeviceClicked() {}
void UdpDiscovery::scanClicked() {}
void UdpDiscovery::udpsearch() {}
void UdpDiscovery::datagramArrived(const QByteArray&, const QString&) {}
void UdpDiscovery::discoveryWindowEnded() {}
void UdpDiscovery::socketError() {}
void UdpDiscovery::listIpSelected(int) {}
void UdpDiscovery::listMacSelected(int) {}

} // namespace rmt
