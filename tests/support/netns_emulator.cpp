#include "netns_emulator.h"

namespace rmt::test {

using namespace Qt::StringLiterals;

namespace {

// Opening the sockets of 1000 namespaces one after the other takes a while.
constexpr int kReadyTimeoutMs = 60'000;

} // namespace

LabEmulator::LabEmulator(const QList<LabModule>& modules, const QString& firstMac,
                         const QStringList& faults) {
    // A crowd of modules on one broadcast hears every frame: a line for each
    // would be the emulator's main work.
    QStringList arguments{u"--mac"_s, firstMac, u"--quiet"_s};
    for (const LabModule& m : modules)
        arguments << u"--netns"_s << m.ns;
    for (const QString& fault : faults)
        arguments << u"--fault"_s << fault;
    dropErrorOutput();
    m_ready = start(arguments, kReadyTimeoutMs);
}

} // namespace rmt::test
