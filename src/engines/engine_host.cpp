#include "engines/engine_host.h"

#include <QEventLoop>
#include <QTimer>

namespace rmt {

EngineHost::EngineHost(NetServices& net, const NetSettings& settings)
    : m_settings(settings), m_net(net), m_engines(m_net, m_settings, {[this] { return m_sweep; }}) {
}

EngineHost::~EngineHost() {
    // A frame handed to a socket goes out on the event loop: the last one
    // (the buzzer answer to the last card, above all) gets one reply tick to
    // leave before the sockets close.
    if (!m_settled) {
        QEventLoop settle;
        QTimer::singleShot(m_settings.times.replyTick, &settle, &QEventLoop::quit);
        settle.exec();
    }
    m_engines.shutDown();
}

} // namespace rmt
