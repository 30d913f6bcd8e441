#include "engines/qt_engine_host.h"

#include "net/qt_net.h"

namespace rmt {

detail::OwnQtNet::OwnQtNet(const QString& localAddress)
    : qtNet(std::make_unique<QtNetServices>(localAddress)) {}

detail::OwnQtNet::~OwnQtNet() = default;

NetServices& detail::OwnQtNet::services() {
    return *qtNet;
}

} // namespace rmt
