// One reader of a site test on an engine host of its own: its link kept up
// (tried again every 5 s after a loss or a refusal), its device ID and cards
// (each answered with the buzzer by the reader link), and its relay test.
#pragma once

#include "engines/engine_host.h"
#include "site/site_test_row.h"

#include <QObject>
#include <QTime>
#include <functional>
#include <memory>

namespace rmt {

class IntervalTimer;

class SiteReader : public QObject {
    Q_OBJECT
public:
    static constexpr int kRetryMs = 5000;
    using WallClock = std::function<QTime()>;

    SiteReader(std::unique_ptr<EngineHost> host, SiteReaderRow row, WallClock now);
    ~SiteReader() override;

    void start();
    // Opens and then closes relay 1, then 2, .. 8, each answer checked. A
    // reader not linked is marked so; one whose device ID is still awaited
    // starts when it comes or its wait is over. Each later command goes out
    // from a timer tick of its own.
    void testRelays();
    // The relay test is to come: the row does not pass before it ran.
    void askRelays() { m_row.relaysAsked = true; }
    // Closes the link; no retry follows.
    void stop();

    const SiteReaderRow& row() const { return m_row; }
    bool relayTestBusy() const { return m_step >= 0 || m_relaysPending; }
    EngineHost& host() { return *m_host; }

signals:
    void linkChanged();
    void deviceIdRead();
    void cardRead();
    // Relay `relay` answered its `open` (else closed) command, rightly or not.
    void relayAnswered(int relay, bool open, bool right);
    void relayTestDone();

private:
    void linkStateChanged(const ReaderLinkState& state);
    void relaysChanged(const RelayPanelChange& change);
    void retry();
    void startRelays();
    void sendStep();
    void endRelays();
    // The device ID is awaited and its wait is not over.
    bool deviceIdAwaited() const;
    QString clock() const;

    std::unique_ptr<EngineHost> m_host;
    std::unique_ptr<IntervalTimer> m_retry;
    // The next relay command goes out after the answer has been dealt with
    // to its end, never from inside its decoding.
    std::unique_ptr<IntervalTimer> m_nextStep;
    SiteReaderRow m_row;
    WallClock m_now;
    bool m_stopped = false;
    bool m_relaysPending = false; // asked while the device ID was awaited
    int m_step = -1;              // 0..15: relay step/2 + 1, opened on even steps; -1 idle
};

} // namespace rmt
