// The engines on the PC's real sockets, as every command runs them: the host
// owns the Qt net services it runs on.
#pragma once

#include "engines/engine_host.h"

#include <memory>

namespace rmt {

class QtNetServices;

namespace detail {
struct OwnQtNet {
    explicit OwnQtNet(const QString& localAddress);
    ~OwnQtNet();
    // Asked of this part alone while the host is still being made: no member
    // of the host may be called before its bases stand.
    NetServices& services();
    std::unique_ptr<QtNetServices> qtNet;
};
} // namespace detail

// The services are made before the host and go after it.
class QtEngineHost : private detail::OwnQtNet, public EngineHost {
public:
    explicit QtEngineHost(const NetSettings& settings)
        : OwnQtNet(settings.localAddress), EngineHost(OwnQtNet::services(), settings) {}
};

} // namespace rmt
