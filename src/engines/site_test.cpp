#include "engines/site_test.h"

#include <QEventLoop>
#include <QTimer>
#include <algorithm>

namespace rmt {

SiteTest::SiteTest(HostMaker makeHost, SiteReader::WallClock now)
    : m_makeHost(std::move(makeHost)), m_now(std::move(now)) {}

SiteTest::~SiteTest() {
    dropReaders();
}

void SiteTest::dropReaders() {
    if (m_readers.empty())
        return;
    // The last buzzer answers get one reply tick to leave, once for all the
    // hosts rather than once for each.
    QEventLoop settle;
    QTimer::singleShot(m_readers.front()->host().settings().times.replyTick, &settle,
                       &QEventLoop::quit);
    settle.exec();
    for (const auto& reader : m_readers)
        reader->host().skipSettle();
    m_readers.clear();
}

void SiteTest::start(const std::vector<SiteReaderRow>& readers) {
    dropReaders();
    for (const SiteReaderRow& given : readers) {
        SiteReaderRow row;
        row.ip = given.ip;
        row.mac = given.mac;
        const std::size_t index = m_readers.size();
        auto reader = std::make_unique<SiteReader>(m_makeHost(), row, m_now);
        SiteReader* r = reader.get();
        connect(r, &SiteReader::linkChanged, this, [this, index] { emit linkChanged(index); });
        connect(r, &SiteReader::deviceIdRead, this, [this, index] { emit deviceIdRead(index); });
        connect(r, &SiteReader::cardRead, this, [this, index] { emit cardRead(index); });
        connect(r, &SiteReader::relayAnswered, this,
                [this, index](int relay, bool open, bool right) {
                    emit relayAnswered(index, relay, open, right);
                });
        connect(r, &SiteReader::relayTestDone, this, [this] {
            if (!m_startingRelays && !relayTestBusy())
                emit relayTestDone();
        });
        m_readers.push_back(std::move(reader));
    }
    for (const auto& reader : m_readers)
        reader->start();
}

void SiteTest::testRelays() {
    m_startingRelays = true;
    for (const auto& reader : m_readers)
        reader->testRelays();
    m_startingRelays = false;
    if (!relayTestBusy())
        emit relayTestDone();
}

void SiteTest::askRelays() {
    for (const auto& reader : m_readers)
        reader->askRelays();
}

void SiteTest::stop() {
    for (const auto& reader : m_readers)
        reader->stop();
}

std::vector<SiteReaderRow> SiteTest::rows() const {
    std::vector<SiteReaderRow> rows;
    for (const auto& reader : m_readers)
        rows.push_back(reader->row());
    return rows;
}

bool SiteTest::allLinked() const {
    return std::all_of(m_readers.begin(), m_readers.end(),
                       [](const auto& r) { return r->row().link == SiteLink::Connected; });
}

bool SiteTest::allTried() const {
    return std::none_of(m_readers.begin(), m_readers.end(),
                        [](const auto& r) { return r->row().link == SiteLink::Connecting; });
}

bool SiteTest::allPassed() const {
    return std::all_of(m_readers.begin(), m_readers.end(),
                       [](const auto& r) { return passed(r->row()); });
}

std::size_t SiteTest::passedCount() const {
    return std::size_t(std::count_if(m_readers.begin(), m_readers.end(),
                                     [](const auto& r) { return passed(r->row()); }));
}

bool SiteTest::relayTestBusy() const {
    return std::any_of(m_readers.begin(), m_readers.end(),
                       [](const auto& r) { return r->relayTestBusy(); });
}

} // namespace rmt
