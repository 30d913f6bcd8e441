// A site test: every reader of a site linked at once, each on a SiteReader
// of its own; the relay test of all of them side by side; the rows that the
// command line prints, the window shows and the report holds.
#pragma once

#include "engines/site_reader.h"

#include <QObject>
#include <functional>
#include <memory>
#include <vector>

namespace rmt {

class SiteTest : public QObject {
    Q_OBJECT
public:
    // Makes the engine host of one more reader: on the PC's sockets in the
    // programs, on the in-memory net in tests.
    using HostMaker = std::function<std::unique_ptr<EngineHost>()>;

    explicit SiteTest(HostMaker makeHost, SiteReader::WallClock now = &QTime::currentTime);
    ~SiteTest() override;

    // Links every reader (its ip and mac; the rest of the row is the test's),
    // in place of the readers of a start before.
    void start(const std::vector<SiteReaderRow>& readers);
    // Every linked reader's relays, all readers at once; relayTestDone()
    // follows the last.
    void testRelays();
    // The relay test will be run: until it is, no reader passes.
    void askRelays();
    // Closes every link; the rows keep what they showed.
    void stop();

    std::size_t size() const { return m_readers.size(); }
    const SiteReaderRow& row(std::size_t reader) const { return m_readers[reader]->row(); }
    std::vector<SiteReaderRow> rows() const;
    bool allLinked() const;
    // No reader is still on its first connect: each is linked, or was
    // refused or lost at least once.
    bool allTried() const;
    bool allPassed() const;
    std::size_t passedCount() const;
    bool relayTestBusy() const;

signals:
    void linkChanged(std::size_t reader);
    void deviceIdRead(std::size_t reader);
    void cardRead(std::size_t reader);
    void relayAnswered(std::size_t reader, int relay, bool open, bool right);
    void relayTestDone();

private:
    void dropReaders();

    HostMaker m_makeHost;
    SiteReader::WallClock m_now;
    std::vector<std::unique_ptr<SiteReader>> m_readers;
    bool m_startingRelays = false; // relayTestDone() waits for every reader's start
};

} // namespace rmt
