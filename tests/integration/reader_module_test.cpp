// The real window on real sockets against the reader-module-sim program on
// loopback: find a reader, see its device ID and cards, switch its relays.
#include "free_port.h"
#include "recording_notices.h"
#include "sim_process.h"

#include "app/form1.h"
#include "net/qt_net.h"

#include <QTest>
#include <memory>

using namespace Qt::StringLiterals;
using rmt::test::freePort;
using rmt::test::SimProcess;

namespace {

const QString kModuleAddress = u"127.0.0.2"_s;
const QString kDeviceId = u"01-0A-FF-10-05"_s;
const QString kClose = u"关闭"_s;

} // namespace

class ReaderModuleTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void searchAndSelectShowsTheDeviceId();
    void everyCardIsShownAndAnswered();
    void relaysFollowThePanel();

private:
    rmt::Controls& controls() { return m_window->controls(); }
    QString moduleState(const QString& key) { return m_sim.state().value(0).module.value(key); }
    QString lamp(const QString& name) {
        return rmt::Lamp::colorName(controls().lamp(name).color());
    }
    void click(const QString& button) {
        QVERIFY2(controls().button(button).isEnabled(), qPrintable(button));
        controls().button(button).click();
    }
    // The relays as the module has them and as the panel shows them, one
    // letter per relay: 1 open, 0 closed.
    QString panelRelays();
    QString panelLamps(); // red 1, grey 0
    QString moduleRelays();

    SimProcess m_sim;
    rmt::NetSettings m_settings;
    std::unique_ptr<rmt::QtNetServices> m_net;
    rmt::test::RecordingNotices m_notices;
    std::unique_ptr<rmt::Form1> m_window;
};

void ReaderModuleTest::initTestCase() {
    m_settings.broadcastAddress = u"127.255.255.255"_s;
    m_settings.discoveryPort = freePort();
    m_settings.localPort = freePort();
    m_settings.readerPort = freePort();
    m_settings.localAddress = u"127.0.0.1"_s;
    QVERIFY2(m_sim.start({u"--first-address"_s, kModuleAddress, u"--udp-port"_s,
                          QString::number(m_settings.discoveryPort), u"--tcp-port"_s,
                          QString::number(m_settings.readerPort), u"--device-id"_s, kDeviceId}),
             qPrintable(m_sim.error()));
    m_net = std::make_unique<rmt::QtNetServices>(m_settings.localAddress);
    m_window = std::make_unique<rmt::Form1>(*m_net, m_notices, m_settings);
}

void ReaderModuleTest::cleanupTestCase() {
    m_window.reset();
    QCOMPARE(m_sim.stop(), 0);
}

void ReaderModuleTest::searchAndSelectShowsTheDeviceId() {
    click(u"Command16"_s);
    QListWidget& listIp = controls().list(u"ListIP"_s);
    QTRY_COMPARE(listIp.count(), 1);
    QCOMPARE(listIp.item(0)->text(), kModuleAddress);
    QTRY_VERIFY(!m_window->engines().search.discoveryOpen());

    m_notices.messages.clear();
    listIp.setCurrentRow(0);
    QTRY_COMPARE(controls().label(u"ID0"_s).text(), kDeviceId);
    QCOMPARE(m_notices.messages.value(0).text, u"equipment connect success！"_s);
    QVERIFY(!m_window->context().mainNotice.isVisible());
    QCOMPARE(moduleState(u"connections"_s), u"1"_s);
}

void ReaderModuleTest::everyCardIsShownAndAnswered() {
    QVERIFY(m_window->engines().winsock1().isConnected());
    const QStringList cards{u"12345678"_s, u"1234567890"_s, u"00000001"_s, u"9876543210"_s};
    for (int i = 0; i < cards.size(); ++i) {
        m_sim.command(u"card "_s + cards[i]);
        QCOMPARE(m_sim.readLine(), u"card %1 sent on 1 connection(s)"_s.arg(cards[i]));
        QTRY_COMPARE(controls().label(u"ID1"_s).text(), cards[i]);
        QCOMPARE(lamp(u"ids"_s), u"white"_s);
        QTRY_COMPARE(moduleState(u"buzzer"_s), QString::number(i + 1));
    }
}

QString ReaderModuleTest::panelRelays() {
    QString relays;
    for (int k = 1; k <= 8; ++k)
        relays += controls().button(u"C%1"_s.arg(k)).text() == kClose ? u'1' : u'0';
    return relays;
}

QString ReaderModuleTest::panelLamps() {
    QString relays;
    for (int k = 1; k <= 8; ++k) {
        const QString colour = lamp(u"LED%1"_s.arg(k));
        relays += colour == u"red"_s ? u'1' : colour == u"grey"_s ? u'0' : u'?';
    }
    return relays;
}

QString ReaderModuleTest::moduleRelays() {
    const int mask = moduleState(u"relays"_s).toInt(nullptr, 16);
    QString relays;
    for (int k = 1; k <= 8; ++k)
        relays += (mask >> (k - 1)) & 1 ? u'1' : u'0';
    return relays;
}

void ReaderModuleTest::relaysFollowThePanel() {
    QVERIFY(m_window->engines().winsock1().isConnected());
    QCOMPARE(moduleRelays(), u"00000000"_s);
    QString expected = u"00000000"_s;
    for (int k = 1; k <= 8; ++k) {
        const QString relay = u"C%1"_s.arg(k);
        const QString relayLamp = u"LED%1"_s.arg(k);
        click(relay);
        expected[k - 1] = u'1';
        QTRY_COMPARE(panelRelays(), expected);
        QCOMPARE(lamp(relayLamp), u"red"_s);
        QCOMPARE(moduleRelays(), expected);

        // Forget what the panel knows; the read tells it again.
        controls().lamp(relayLamp).setColor(rmt::Lamp::white());
        click(u"R%1"_s.arg(k));
        QTRY_COMPARE(lamp(relayLamp), u"red"_s);
        QCOMPARE(panelRelays(), expected);

        click(relay);
        expected[k - 1] = u'0';
        QTRY_COMPARE(panelRelays(), expected);
        QCOMPARE(lamp(relayLamp), u"grey"_s);
        QCOMPARE(moduleRelays(), expected);
    }

    click(u"C2"_s);
    QTRY_COMPARE(panelRelays(), u"01000000"_s);
    click(u"C7"_s);
    QTRY_COMPARE(panelRelays(), u"01000010"_s);
    for (int k = 1; k <= 8; ++k)
        controls().lamp(u"LED%1"_s.arg(k)).setColor(rmt::Lamp::white());
    click(u"Cread"_s);
    QTRY_COMPARE(panelLamps(), u"01000010"_s);
    QCOMPARE(moduleRelays(), u"01000010"_s);

    click(u"Con"_s);
    QTRY_COMPARE(panelRelays(), u"11111111"_s);
    QCOMPARE(panelLamps(), u"11111111"_s);
    QCOMPARE(moduleRelays(), u"11111111"_s);
    QCOMPARE(lamp(u"LED9"_s), u"red"_s);

    click(u"Coff"_s);
    QTRY_COMPARE(panelRelays(), u"00000000"_s);
    QCOMPARE(panelLamps(), u"00000000"_s);
    QCOMPARE(moduleRelays(), u"00000000"_s);
    QCOMPARE(lamp(u"LED10"_s), u"grey"_s);
    for (int k = 1; k <= 8; ++k)
        controls().lamp(u"LED%1"_s.arg(k)).setColor(rmt::Lamp::white());
    click(u"Cread"_s);
    QTRY_COMPARE(panelLamps(), u"00000000"_s);

    // Cards still show after the relay commands.
    m_sim.command(u"card 55554444"_s);
    QCOMPARE(m_sim.readLine(), u"card 55554444 sent on 1 connection(s)"_s);
    QTRY_COMPARE(controls().label(u"ID1"_s).text(), u"55554444"_s);
    QCOMPARE(m_notices.messages.size(), 1); // "equipment connect success！" alone
}

QTEST_MAIN(ReaderModuleTest)
#include "reader_module_test.moc"
