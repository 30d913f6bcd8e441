#include "engines/engines.h"

#include "engines/engine_parts.h"

namespace rmt {

Engines::Engines(NetServices& net, const NetSettings& settings, EngineInputs inputs)
    : m_parts(std::make_unique<EngineParts>(net, settings, std::move(inputs.sweep))) {
    passOnEvents();
}

Engines::~Engines() = default;

void Engines::shutDown() {
    m_parts->shutDown();
}

const NetSettings& Engines::settings() const {
    return m_parts->session.settings;
}

void Engines::chooseListUse(ListUse use) {
    if (use == ListUse::Reader)
        m_parts->session.chooseReaderContext();
    else
        m_parts->session.chooseConfigContext();
}

bool Engines::listForReader() const {
    return m_parts->session.readerContext;
}

bool Engines::repliesForReader() const {
    return m_parts->session.linkMode == LinkMode::Reader;
}

Transport Engines::transport() const {
    return m_parts->session.transport;
}

void Engines::setTransport(Transport transport) {
    m_parts->session.transport = transport;
}

TrafficTap& Engines::traffic() {
    return m_parts->net().traffic();
}

QString Engines::localIpv4() const {
    return m_parts->net().localIpv4();
}

QString Engines::tcpPeer() const {
    return m_parts->winsock1().remoteHost();
}

bool Engines::bindReplyPort() {
    return m_parts->search.bindSearchSocket();
}

QString Engines::replyPortError() const {
    return m_parts->winsockudp().errorString();
}

SearchStart Engines::startSearch(ListUse use, std::optional<SearchScope> scope,
                                 std::vector<PackedMac> awaitedMacs, SearchWindow window) {
    DeviceSearch& search = m_parts->search;
    m_parts->forgetNotedRoutes();
    chooseListUse(use);
    if (scope)
        search.setScope(*scope);
    if (!search.bindSearchSocket()) {
        search.abandon();
        return SearchStart::PortInUse;
    }
    search.awaitMacs(std::move(awaitedMacs));
    search.setWindowRule(window);
    search.openWindow();
    if (!search.udpsearch()) {
        search.abandon();
        return SearchStart::NotSent;
    }
    return SearchStart::Started;
}

void Engines::abandonSearch() {
    m_parts->search.abandon();
}

QList<Adapter> Engines::searchAdapters() const {
    return m_parts->search.adapters();
}

const SearchScope& Engines::searchScope() const {
    return m_parts->search.scope();
}

void Engines::chooseSearchScope(const SearchScope& scope) {
    m_parts->search.setScope(scope);
}

const SearchReport& Engines::searchReport() const {
    return m_parts->search.report();
}

bool Engines::searchOpen() const {
    return m_parts->search.discoveryOpen();
}

void Engines::followRoutesOf(const Engines& searched) {
    m_parts->followRoutesOf(searched.parts());
}

void Engines::keepRoutesFoundBy(const Engines& asked) {
    m_parts->keepNotedRoutes(asked.parts());
}

QString Engines::toggleSweep() {
    return m_parts->sweep.toggle();
}

void Engines::sweepSearch() {
    m_parts->sweep.search();
}

void Engines::stopSweep() {
    m_parts->sweep.stop();
}

bool Engines::sweepArmed() const {
    return m_parts->sweep.sweepToggle();
}

void Engines::connectReader(const QString& ip) {
    m_parts->search.closeSocket();
    m_parts->reader.open(ip);
}

void Engines::closeReader(ReaderLinkState::Why why) {
    m_parts->reader.close(why);
}

const ReaderLinkState& Engines::readerState() const {
    return m_parts->reader.state();
}

const QString& Engines::readerDeviceId() const {
    return m_parts->reader.deviceId();
}

bool Engines::deviceIdAwaited() const {
    return m_parts->reader.deviceIdAwaited();
}

std::uint64_t Engines::cardsDropped() const {
    return m_parts->reader.cardsDropped();
}

bool Engines::pressRelayButton(int procedure) {
    m_parts->relays.setReplyCountdown(RelayCommands::kCountdownStart);
    return m_parts->relays.runProcedure(procedure);
}

bool Engines::switchRelay(int relay, bool open) {
    return m_parts->relays.switchRelay(relay, open);
}

bool Engines::relayAnswerCame() const {
    return m_parts->relays.lastReplyCame();
}

bool Engines::readRelay(int relay) {
    return m_parts->relays.readRelay(relay);
}

bool Engines::allRelays(bool open) {
    return m_parts->relays.allRelays(open);
}

bool Engines::refreshRelays() {
    return m_parts->relays.refreshAll();
}

void Engines::leaveReaderLink() {
    m_parts->session.leaveReaderLink();
}

void Engines::configureByBroadcast() {
    m_parts->channel.prepareUdp();
}

void Engines::connectModule(const QString& host) {
    m_parts->channel.connectTcp(host);
}

bool Engines::readConfig(const ConfigTarget& module) {
    return m_parts->read.readConfig(module);
}

std::optional<ConfigBlock> Engines::lastRecord(const QString& mac) const {
    return m_parts->read.lastRecord(mac);
}

bool Engines::writeSentAnything() const {
    return !m_parts->write.written().empty();
}

// What the front ends hear, from the engine that tells it.
void Engines::passOnEvents() {
    EngineParts& p = *m_parts;
    connect(&p.search, &DeviceSearch::deviceFound, this, &Engines::deviceFound);
    connect(&p.search, &DeviceSearch::deviceCountFull, this, &Engines::deviceCountFull);
    connect(&p.search, &DeviceSearch::windowEnded, this, &Engines::searchEnded);
    connect(&p.search, &DeviceSearch::socketFailed, this, &Engines::searchSocketFailed);
    connect(&p.sweep, &AddressSweep::started, this, &Engines::sweepStarted);
    connect(&p.sweep, &AddressSweep::progressed, this, &Engines::sweepProgressed);
    connect(&p.sweep, &AddressSweep::hostFound, this, &Engines::hostFound);
    connect(&p.sweep, &AddressSweep::completed, this, &Engines::sweepCompleted);
    connect(&p.sweep, &AddressSweep::stopped, this, &Engines::sweepStopped);
    connect(&p.sweep, &AddressSweep::refused, this, &Engines::sweepRefused);
    connect(&p.reader, &ReaderLink::linkUp, this, &Engines::readerLinkUp);
    connect(&p.reader, &ReaderLink::linkReady, this, &Engines::readerLinkReady);
    connect(&p.reader, &ReaderLink::linkClosed, this, &Engines::readerLinkClosed);
    connect(&p.reader, &ReaderLink::linkFailed, this, &Engines::readerLinkFailed);
    connect(&p.reader, &ReaderLink::stateChanged, this, &Engines::readerStateChanged);
    connect(&p.reader, &ReaderLink::cardArrived, this, &Engines::cardArrived);
    connect(&p.reader, &ReaderLink::cardRead, this, &Engines::cardRead);
    connect(&p.reader, &ReaderLink::cardAnswered, this, &Engines::cardAnswered);
    connect(&p.reader, &ReaderLink::deviceIdRead, this, &Engines::deviceIdRead);
    connect(&p.relays, &RelayCommands::barsReset, this, &Engines::relayBarsReset);
    connect(&p.relays, &RelayCommands::commandSent, this, &Engines::relayCommandSent);
    connect(&p.relays, &RelayCommands::panelChanged, this, &Engines::relaysChanged);
    connect(&p.channel, &ConfigChannel::connectionReady, this, &Engines::moduleLinkReady);
    connect(&p.channel, &ConfigChannel::connectTimedOut, this, &Engines::moduleConnectTimedOut);
    connect(&p.write, &ConfigWrite::checkingModule, this, &Engines::writeCheckingModule);
    connect(&p.write, &ConfigWrite::stepSent, this, &Engines::writeStepSent);
    connect(&p.write, &ConfigWrite::stepAcknowledged, this, &Engines::writeStepAcknowledged);
    connect(&p.write, &ConfigWrite::saved, this, &Engines::writeSaved);
    connect(&p.write, &ConfigWrite::itemRefused, this, &Engines::writeItemRefused);
    connect(&p.write, &ConfigWrite::restarting, this, &Engines::writeRestarting);
    connect(&p.write, &ConfigWrite::saveUnanswered, this, &Engines::writeSaveUnanswered);
    connect(&p.write, &ConfigWrite::stopped, this, &Engines::writeStopped);
    connect(&p.read, &ConfigRead::recordArrived, this, &Engines::recordArrived);
    connect(&p.read, &ConfigRead::recordTooShort, this, &Engines::recordTooShort);
    connect(&p.read, &ConfigRead::noAnswer, this, &Engines::recordUnanswered);
    connect(&p.read, &ConfigRead::readBackUnanswered, this, &Engines::readBackUnanswered);
    connect(&p.read, &ConfigRead::saveFailed, this, &Engines::saveFailed);
}

} // namespace rmt
