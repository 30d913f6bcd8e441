#include "loopback_window.h"
#include "engines/engine_parts.h"

#include "free_port.h"

#include <QTest>

namespace rmt::test {

// On loopback the emulator answers as soon as its event loop takes the
// request: a round trip takes well under a millisecond, and a few tens of
// milliseconds when both programs run under the sanitizers beside a full
// parallel ctest. Every wait that a reply must beat keeps several hundred
// milliseconds of room over that; the tests state their late answers and
// their "nothing more comes" pauses in these values.
ProtocolTimes loopbackTimes() {
    ProtocolTimes t;
    // Only a search nobody answers waits this out; every module answers
    // within a round trip, and a slow start of the emulator is over before
    // the test clicks (it waits for "ready").
    t.firstReplyWait = 800;
    // The modules of one emulator answer a search back to back, and a test's
    // own burst of 1501 stray datagrams is read in well under this even
    // under the sanitizers; every search of every test waits it out once.
    t.afterLastReply = 300;
    // The repeats of the search request go out well inside the first wait,
    // so their answers too come while the window is open.
    t.secondRequest = 200;
    t.thirdRequest = 400;
    t.fourthRequest = 600;
    // Every reply here is one datagram, or one write on the connection that
    // loopback delivers as one chunk, so the tick has no burst to wait for;
    // it runs once per acknowledgement, which makes it the price of a write.
    t.replyTick = 20;
    // An acknowledgement comes a round trip after its item; the wait replaces
    // itself with the reply tick the moment it arrives.
    t.itemStep = 500;
    // The emulator stores at once; the longer wait of the real module stays
    // longer here too, so a test cannot mistake one wait for the other.
    t.saveStep = 1000;
    // A relay reply comes a round trip after the command; the relay panel
    // test sends some thirty of them in a row, so this one keeps more room.
    t.relayAnswer = 1000;
    // A record comes a round trip after "Read Config"; the test of a late
    // record needs room for a delay that still comes within the wait.
    t.recordWait = 2000;
    // A connect on loopback is done by the kernel, without the emulator's
    // event loop, in well under a millisecond.
    t.connectTimeout = 500;
    return t;
}

NetSettings loopbackSettings() {
    NetSettings s;
    s.broadcastAddress = u"127.255.255.255"_s;
    s.discoveryPort = freePort();
    s.localPort = freePort();
    s.readerPort = freePort();
    s.localAddress = u"127.0.0.1"_s;
    s.times = loopbackTimes();
    return s;
}

QString moduleIp(int k) {
    return u"127.0.0.%1"_s.arg(k + 1);
}
QString moduleMac(int k) {
    return u"00-90-A0-00-00-%1"_s.arg(k, 2, 16, QChar(u'0')).toUpper();
}
QString deviceId(int k) {
    return u"01-0A-FF-10-%1"_s.arg(k, 2, 16, QChar(u'0')).toUpper();
}

bool startEmulator(SimProcess& emulator, QStringList options, quint16 discoveryPort,
                   quint16 readerPort) {
    options << u"--udp-port"_s << QString::number(discoveryPort) << u"--tcp-port"_s
            << QString::number(readerPort);
    return emulator.start(options);
}

const QString kCommError = u"通信错误！"_s;
const QString kCommErrorTitle = u"提示"_s;
const QString kConnectLost =
    u"And equipment connect lost, please confirm equipment network mode and IP is correct, from "
    u"the rev. Equipment"_s;

LoopbackWindow::LoopbackWindow(const ProtocolTimes& times) : settings(loopbackSettings()) {
    settings.times = times;
    window = std::make_unique<Form1>(net, notices, settings);
    byName = std::make_unique<Controls>(*window);
}

bool LoopbackWindow::serve(int modules, const QStringList& faults) {
    QStringList options{u"--modules"_s, QString::number(modules)};
    for (const QString& fault : faults)
        options << u"--fault"_s << fault;
    return serveWith(options);
}

bool LoopbackWindow::serveWith(const QStringList& options) {
    emulator.reset(); // frees the ports before the new one binds them
    emulator = std::make_unique<SimProcess>();
    return startEmulator(*emulator, options, settings.discoveryPort, settings.readerPort);
}

bool LoopbackWindow::click(const QString& name) {
    if (!c().button(name).isEnabled())
        return false;
    c().button(name).click();
    return true;
}

bool LoopbackWindow::search(const QString& button) {
    if (button == u"Commands"_s && !c().check(u"Check3"_s).isChecked())
        c().check(u"Check3"_s).click();
    return click(button) && engines().parts().search.discoveryOpen() &&
           QTest::qWaitFor([this] { return !engines().parts().search.discoveryOpen(); }, 5000);
}

int LoopbackWindow::rowOf(const QString& ip) {
    QListWidget& ips = c().list(u"ListIP"_s);
    for (int i = 0; i < ips.count(); ++i)
        if (ips.item(i)->text() == ip)
            return i;
    return -1;
}

bool LoopbackWindow::select(int k) {
    const int row = rowOf(moduleIp(k));
    if (row < 0)
        return false;
    c().list(u"ListIP"_s).setCurrentRow(row);
    return true;
}

QStringList LoopbackWindow::rows() {
    QListWidget& ips = c().list(u"ListIP"_s);
    QListWidget& macs = c().list(u"ListMAC"_s);
    QStringList out;
    for (int i = 0; i < std::max(ips.count(), macs.count()); ++i)
        out << (i < ips.count() ? ips.item(i)->text() : u"-"_s) + u' ' +
                   (i < macs.count() ? macs.item(i)->text() : u"-"_s);
    return out;
}

bool LoopbackWindow::connectReader(int k) {
    if (!search(u"Command16"_s))
        return false;
    notices.messages.clear();
    c().label(u"ID0"_s).clear();
    return select(k) &&
           QTest::qWaitFor([this, k] { return c().label(u"ID0"_s).text() == deviceId(k); }, 5000);
}

bool LoopbackWindow::prepareConfig(int k) {
    return search(u"Commands"_s) && select(k) && click(u"peizhi"_s) &&
           c().button(u"peizhi"_s).text() == u"CONFIG"_s;
}

QString LoopbackWindow::message() {
    return c().label(u"message"_s).text();
}
QString LoopbackWindow::status() {
    return c().statusBox(u"txtReceive"_s).text();
}
QString LoopbackWindow::lamp(const QString& name) {
    return Lamp::colorName(c().lamp(name).state());
}
QString LoopbackWindow::caption(const QString& button) {
    return c().button(button).text();
}
QMap<QString, QString> LoopbackWindow::stored(int k) {
    return emulator->state().value(k - 1).stored;
}

} // namespace rmt::test
