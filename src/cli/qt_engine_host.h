// The engines on the PC's real sockets, as every command runs them: the host
// owns the Qt net services it runs on.
#pragma once

#include "engines/engine_host.h"
#include "net/qt_net.h"

namespace rmt {

namespace detail {
struct OwnQtNet {
    explicit OwnQtNet(const QString& localAddress) : qtNet(localAddress) {}
    QtNetServices qtNet;
};
} // namespace detail

// The services are made before the host and go after it.
class QtEngineHost : private detail::OwnQtNet, public EngineHost {
public:
    explicit QtEngineHost(const NetSettings& settings)
        : OwnQtNet(settings.localAddress), EngineHost(qtNet, settings) {}
};

} // namespace rmt
