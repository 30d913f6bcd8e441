// The emulator program serving one module in each namespace of a lab.
#pragma once

#include "netns_lab.h"
#include "sim_process.h"

namespace rmt::test {

// Module k gets the MAC after module k-1's. Its frame log is dropped: while
// a window runs in the pc namespace nobody reads it, and with many modules a
// full pipe would stall them. FAULTS are the program's --fault values.
class LabEmulator : public SimProcess {
public:
    LabEmulator(const QList<LabModule>& modules, const QString& firstMac,
                const QStringList& faults = {});
    // Every module listens.
    bool ready() const { return m_ready; }

private:
    bool m_ready = false;
};

} // namespace rmt::test
