// Emulated modules played on the in-memory net: every datagram any UDP port
// sends reaches every module (on its adapter, when it is on one), as a
// broadcast does, and each answer comes back to that port from the module's
// address.
#pragma once

#include "fake_net.h"
#include "model/module.h"

#include <QCoreApplication>
#include <QHash>
#include <deque>
#include <functional>

namespace rmt::test {

class PlayedModules {
public:
    explicit PlayedModules(FakeNetServices& net) : m_net(net) {}

    // Module k (MAC 00-90-A0-00-00-0k) at `ip`, configured with that address.
    sim::Module& add(int k, sim::Ipv4 ip) {
        sim::Module& module = modules.emplace_back(sim::numberedIdentity(k, ip));
        module.setConfig(sim::defaultConfig(module.identity()));
        return module;
    }

    static QString ipText(const sim::Ipv4& ip) {
        return QStringLiteral("%1.%2.%3.%4").arg(ip[0]).arg(ip[1]).arg(ip[2]).arg(ip[3]);
    }

    // Hands every datagram sent since the last call to the modules and their
    // answers back, until no port has sent anything new.
    void answer() {
        for (bool more = true; more;) {
            more = false;
            for (const QPointer<FakeUdpPort>& port : m_net.udpPorts) {
                if (!port)
                    continue;
                for (qsizetype& next = m_answered[port.data()]; next < port->sent.size();) {
                    const SentDatagram datagram = port->sent[next++];
                    const QByteArray& bytes = datagram.bytes;
                    more = true;
                    if (lose && lose(bytes))
                        continue;
                    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.constData());
                    for (std::size_t m = 0; m < modules.size(); ++m) {
                        sim::Module& module = modules[m];
                        const int on = m < interfaces.size() ? interfaces[m] : 0;
                        if (on != 0 && datagram.interfaceIndex != on)
                            continue; // sent through another interface
                        for (const sim::Answer& a : module.onDatagram(
                                 {data, std::size_t(bytes.size())}, m_net.clock.now())) {
                            const ByteFrame sent = alter ? alter(module, a.bytes) : a.bytes;
                            if (port)
                                port->deliverVia(
                                    QByteArray(reinterpret_cast<const char*>(sent.data()),
                                               qsizetype(sent.size())),
                                    ipText(module.identity().ip), on);
                        }
                    }
                }
            }
        }
    }

    // Answers, runs the event loop and moves the clock on 50 ms at a time
    // until `done` holds; false when it does not within `maxMs`.
    bool runUntil(const std::function<bool()>& done, int maxMs) {
        for (int ms = 0; ms <= maxMs; ms += 50) {
            answer();
            QCoreApplication::processEvents();
            answer();
            if (done())
                return true;
            m_net.clock.advance(50);
        }
        return false;
    }

    std::deque<sim::Module> modules;
    // The interface index each module of `modules` is on, in order: it hears
    // only what goes out through that interface, and its answers arrive on
    // it. A module past the end (or on 0) hears every datagram.
    std::vector<int> interfaces;
    // Changes an answer of a module on its way back, as a module that
    // answers in another's name would; empty: every answer as it is.
    std::function<ByteFrame(const sim::Module&, ByteFrame)> alter;
    // Lost on the way to every module when it says so; empty: none lost.
    std::function<bool(const QByteArray&)> lose;

private:
    FakeNetServices& m_net;
    QHash<FakeUdpPort*, qsizetype> m_answered;
};

} // namespace rmt::test
