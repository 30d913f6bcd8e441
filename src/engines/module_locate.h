// Modules named by MAC that a search did not list, asked for directly: a
// module that missed the search (or ignores it) still answers a read
// request addressed to its MAC, and the record it sends gives its address.
#pragma once

#include "engines/engines.h"
#include "protocol/awaited_macs.h"

#include <QObject>
#include <memory>
#include <vector>

namespace rmt {

class IntervalTimer;

class ModuleLocate : public QObject {
    Q_OBJECT
public:
    // The read request goes to every MAC asked for on each broadcast address
    // of the scope the search used, every kRepeatMs, until each MAC has
    // answered or kWaitMs is over.
    static constexpr int kRepeatMs = 500;
    static constexpr int kWaitMs = 3000;

    // The engines' reply port must be bound already, and no search open.
    ModuleLocate(Engines& engines, std::vector<PackedMac> macs);
    ~ModuleLocate() override;

    // Sends the first round; finished() follows once (at once when there is
    // nothing to ask for).
    void start();
    // Ends the asking where it stands (Ctrl+C, a window closed).
    void stop();
    bool isFinished() const { return m_finished; }
    // The modules that answered, in the order they answered.
    const std::vector<FoundDevice>& found() const { return m_found; }

signals:
    // A module asked for answered from this address.
    void located(const rmt::FoundDevice& device);
    void finished();

private:
    struct Broadcast {
        QString host;
        int interfaceIndex = 0;
    };
    std::vector<Broadcast> broadcasts() const;
    void sendRound();
    void tick();
    void datagramArrived(const QByteArray& bytes, const QString& sender, int arrivalInterface);
    void finish();

    Engines& m_engines;
    AwaitedMacs m_asked;
    std::unique_ptr<IntervalTimer> m_timer;
    int m_rounds = 0;
    std::vector<FoundDevice> m_found;
    bool m_started = false;
    bool m_finished = false;
};

} // namespace rmt
