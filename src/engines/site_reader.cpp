#include "engines/site_reader.h"

#include "net/net_services.h"

namespace rmt {

namespace {

std::string causeText(const ReaderLinkState& state) {
    using Why = ReaderLinkState::Why;
    switch (state.why) {
    case Why::ClosedByModule:
        return "closed by the reader";
    case Why::Error:
        return state.error.toStdString();
    case Why::TimedOut:
        return "the connect timed out";
    case Why::TakenForConfiguration:
        return "taken for configuration";
    case Why::ClosedHere:
    case Why::None:
        break;
    }
    return "closed";
}

} // namespace

SiteReader::SiteReader(std::unique_ptr<EngineHost> host, SiteReaderRow row, WallClock now)
    : m_host(std::move(host)), m_retry(m_host->net().makeTimer()),
      m_nextStep(m_host->net().makeTimer()), m_row(std::move(row)), m_now(std::move(now)) {
    Engines& engines = m_host->engines();
    connect(&engines, &Engines::readerStateChanged, this, &SiteReader::linkStateChanged);
    connect(&engines, &Engines::relaysChanged, this, &SiteReader::relaysChanged);
    connect(&engines, &Engines::deviceIdRead, this, [this](const QString& id) {
        m_row.deviceId = id.toStdString();
        emit deviceIdRead();
        if (m_relaysPending)
            m_nextStep->start();
    });
    connect(&engines, &Engines::cardRead, this, [this](const QString& number) {
        ++m_row.cards;
        m_row.lastCard = number.toStdString();
        m_row.lastCardAt = clock().toStdString();
        emit cardRead();
    });
    connect(m_retry.get(), &IntervalTimer::tick, this, &SiteReader::retry);
    m_nextStep->setInterval(1);
    connect(m_nextStep.get(), &IntervalTimer::tick, this, [this] {
        m_nextStep->stop();
        if (m_step >= 0)
            sendStep();
        else if (m_relaysPending && !deviceIdAwaited())
            startRelays();
    });
}

SiteReader::~SiteReader() = default;

bool SiteReader::deviceIdAwaited() const {
    // Once its wait is over a late ID is still taken, but it holds no
    // relay command back: a reader that gives none is tested all the same.
    const Engines& engines = m_host->engines();
    return engines.deviceIdAwaited() && engines.readerState().deviceIdMissedAfterMs == 0;
}

QString SiteReader::clock() const {
    return m_now().toString(QStringLiteral("HH:mm:ss"));
}

void SiteReader::start() {
    m_stopped = false;
    m_host->engines().connectReader(QString::fromStdString(m_row.ip));
}

void SiteReader::stop() {
    m_stopped = true;
    m_retry->stop();
    if (relayTestBusy()) {
        m_relaysPending = false;
        endRelays();
    }
    m_host->engines().closeReader(ReaderLinkState::Why::ClosedHere);
}

void SiteReader::retry() {
    m_retry->stop();
    if (m_stopped)
        return;
    m_row.link = SiteLink::Reconnecting;
    emit linkChanged();
    m_host->engines().connectReader(QString::fromStdString(m_row.ip));
}

void SiteReader::linkStateChanged(const ReaderLinkState& state) {
    using Phase = ReaderLinkState::Phase;
    // Closed here when the test ends: the row keeps how the link stood.
    if (state.why == ReaderLinkState::Why::ClosedHere)
        return;
    switch (state.phase) {
    case Phase::Connecting:
        return; // "connecting" at first, "reconnecting" after a loss
    case Phase::Connected:
        if (m_row.link != SiteLink::Connected) {
            m_row.link = SiteLink::Connected;
            m_row.linkAt = clock().toStdString();
            m_row.cause.clear();
            emit linkChanged();
        }
        // The device ID did not come in time: a relay test asked meanwhile starts.
        if (m_relaysPending)
            m_nextStep->start();
        return;
    case Phase::Lost:
    case Phase::Failed:
        m_row.link = state.phase == Phase::Lost ? SiteLink::Lost : SiteLink::Refused;
        m_row.linkAt = clock().toStdString();
        m_row.cause = causeText(state);
        emit linkChanged();
        if (m_step >= 0) {
            m_row.relays[std::size_t(m_step / 2)] = RelayCheck::NoAnswer;
            endRelays();
        }
        if (!m_stopped) {
            m_retry->setInterval(kRetryMs);
            m_retry->start();
        }
        return;
    }
}

void SiteReader::testRelays() {
    if (relayTestBusy())
        return;
    m_row.relaysAsked = true;
    m_row.relays.fill(RelayCheck::Untested);
    if (m_row.link != SiteLink::Connected) {
        emit relayTestDone();
        return;
    }
    // One request at a time: a reader whose device ID is awaited starts when
    // it comes or its wait is over.
    m_relaysPending = true;
    if (!deviceIdAwaited())
        startRelays();
}

void SiteReader::startRelays() {
    m_relaysPending = false;
    m_step = 0;
    sendStep();
}

void SiteReader::sendStep() {
    const int relay = m_step / 2 + 1;
    const bool open = m_step % 2 == 0;
    if (open)
        m_row.relays[std::size_t(relay - 1)] = RelayCheck::Waiting;
    // A command that cannot go out fails its relay and ends the test; the
    // link that is going tells so by its own event.
    if (!m_host->engines().switchRelay(relay, open)) {
        m_row.relays[std::size_t(relay - 1)] = RelayCheck::NoAnswer;
        endRelays();
    }
}

void SiteReader::relaysChanged(const RelayPanelChange& change) {
    if (m_step < 0)
        return;
    const int relay = m_step / 2 + 1;
    const bool open = m_step % 2 == 0;
    const std::optional<RelayState> state = change.relays[std::size_t(relay - 1)];
    // The link went (every relay unknown): its state change ends the test.
    if (!state || *state == RelayState::Unknown)
        return;
    const bool right = *state == (open ? RelayState::Open : RelayState::Closed);
    RelayCheck& check = m_row.relays[std::size_t(relay - 1)];
    if (!right)
        check =
            m_host->engines().relayAnswerCame() ? RelayCheck::WrongAnswer : RelayCheck::NoAnswer;
    else if (!open && check == RelayCheck::Waiting)
        check = RelayCheck::Answered;
    emit relayAnswered(relay, open, right);
    if (++m_step == 16)
        return endRelays();
    m_nextStep->start();
}

void SiteReader::endRelays() {
    m_step = -1;
    m_nextStep->stop();
    emit relayTestDone();
}

} // namespace rmt
