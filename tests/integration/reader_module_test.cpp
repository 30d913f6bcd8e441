// The real window on real sockets against the reader-module-sim program on
// loopback: find a reader, see its device ID and cards, switch its relays.
#include "engines/engine_parts.h"
#include "loopback_window.h"

#include <QTest>
#include <memory>

using namespace Qt::StringLiterals;
using rmt::test::LoopbackWindow;

namespace {

// Walks one session of the real window with one simulated reader: search, select, cards, relays.
// The slots build on each other and must run in the order they are declared: initTestCase starts
// the window and the simulator, selecting the reader opens the connection, and the card and relay
// tests go on using it. What the panel shows and what the module holds are read by separate
// helpers, so a step passes only when both ends agree.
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
    rmt::test::Controls& controls() { return m_w->c(); }
    QString moduleState(const QString& key) {
        return m_w->emulator->state().value(0).module.value(key);
    }
    QString lamp(const QString& name) { return m_w->lamp(name); }
    void click(const QString& button) { QVERIFY2(m_w->click(button), qPrintable(button)); }
    // The relays as the module has them and as the panel shows them, one
    // letter per relay: 1 open, 0 closed.
    QString panelRelays();
    QString panelLamps(); // red 1, grey 0
    QString moduleRelays();

    // Made in initTestCase and kept across the slots, since the connection, the buzzer count and
    // the list of notices carry over from one test to the next.
    std::unique_ptr<LoopbackWindow> m_w;
};

void ReaderModuleTest::initTestCase() {
    m_w = std::make_unique<LoopbackWindow>();
    QVERIFY2(m_w->serveWith({u"--first-address"_s, kModuleAddress, u"--device-id"_s, kDeviceId}),
             qPrintable(m_w->emulator->error()));
}

void ReaderModuleTest::cleanupTestCase() {
    // The window goes first, while the simulator still runs, so the simulator's exit code is taken
    // after its client has gone.
    m_w->window.reset();
    QCOMPARE(m_w->emulator->stop(), 0);
}

void ReaderModuleTest::searchAndSelectShowsTheDeviceId() {
    click(u"Command16"_s);
    QListWidget& listIp = controls().list(u"ListIP"_s);
    QTRY_COMPARE(listIp.count(), 1);
    QCOMPARE(listIp.item(0)->text(), kModuleAddress);
    QTRY_VERIFY(!m_w->engines().parts().search.discoveryOpen());

    // Cleared so that the first message afterwards is the one about the connection. The list is
    // not cleared again, and the last test counts on that.
    m_w->notices.messages.clear();
    // Making the row current is enough to connect; no button is pressed.
    listIp.setCurrentRow(0);
    QTRY_COMPARE(controls().label(u"ID0"_s).text(), kDeviceId);
    QCOMPARE(m_w->notices.messages.value(0).text, u"equipment connect success！"_s);
    QVERIFY(!m_w->form().mainNotice.isVisible());
    QCOMPARE(moduleState(u"connections"_s), u"1"_s);
}

void ReaderModuleTest::everyCardIsShownAndAnswered() {
    QVERIFY(m_w->engines().parts().winsock1().isConnected());
    // The numbers cover 8 and 10 digits, leading zeros that must be kept, and 9876543210, which is
    // too large for 32 bits.
    const QStringList cards{u"12345678"_s, u"1234567890"_s, u"00000001"_s, u"9876543210"_s};
    for (int i = 0; i < cards.size(); ++i) {
        m_w->emulator->command(u"card "_s + cards[i]);
        QCOMPARE(m_w->emulator->readLine(), u"card %1 sent on 1 connection(s)"_s.arg(cards[i]));
        QTRY_COMPARE(controls().label(u"ID1"_s).text(), cards[i]);
        QCOMPARE(lamp(u"ids"_s), u"white"_s);
        // The count runs on from card to card: 1 after the first, 4 after the last. A card pushed
        // before this test would shift it.
        QTRY_COMPARE(moduleState(u"buzzer"_s), QString::number(i + 1));
    }
    // Every card in the card log names the reader it came from.
    const rmt::CardLog& log = m_w->window->logs().cards();
    QCOMPARE(log.size(), cards.size());
    for (qsizetype i = 0; i < log.size(); ++i) {
        QCOMPARE(log.at(i).card, cards[i]);
        QCOMPARE(log.at(i).readerIp, kModuleAddress);
        QCOMPARE(log.at(i).deviceId, kDeviceId);
    }
}

QString ReaderModuleTest::panelRelays() {
    QString relays;
    // The caption offers the opposite of the present state, so a button that reads kClose belongs
    // to an open relay.
    for (int k = 1; k <= 8; ++k)
        relays += controls().button(u"C%1"_s.arg(k)).text() == kClose ? u'1' : u'0';
    return relays;
}

QString ReaderModuleTest::panelLamps() {
    QString relays;
    for (int k = 1; k <= 8; ++k) {
        const QString colour = lamp(u"LED%1"_s.arg(k));
        // Any other colour gives a question mark, so a lamp set to white never passes for a closed
        // relay.
        relays += colour == u"red"_s ? u'1' : colour == u"grey"_s ? u'0' : u'?';
    }
    return relays;
}

QString ReaderModuleTest::moduleRelays() {
    // The state is a hexadecimal mask with relay 1 in the lowest bit, while the string starts with
    // relay 1: 03 becomes 11000000.
    const int mask = moduleState(u"relays"_s).toInt(nullptr, 16);
    QString relays;
    for (int k = 1; k <= 8; ++k)
        relays += (mask >> (k - 1)) & 1 ? u'1' : u'0';
    return relays;
}

void ReaderModuleTest::relaysFollowThePanel() {
    QVERIFY(m_w->engines().parts().winsock1().isConnected());
    QCOMPARE(moduleRelays(), u"00000000"_s);
    QString expected = u"00000000"_s;
    for (int k = 1; k <= 8; ++k) {
        const QString relay = u"C%1"_s.arg(k);
        const QString relayLamp = u"LED%1"_s.arg(k);
        click(relay);
        expected[k - 1] = u'1';
        // The whole string is compared, so a click that also changed one of the other seven relays
        // would fail. Only the caption is waited for; the lamp and the module must already agree
        // by then.
        QTRY_COMPARE(panelRelays(), expected);
        QCOMPARE(lamp(relayLamp), u"red"_s);
        QCOMPARE(moduleRelays(), expected);

        // Forget what the panel knows; the read tells it again.
        controls().lamp(relayLamp).setState(rmt::LampState::White);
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
    // White reads as a question mark in panelLamps(), so the comparison below can succeed only
    // through lamps set anew by the read.
    for (int k = 1; k <= 8; ++k)
        controls().lamp(u"LED%1"_s.arg(k)).setState(rmt::LampState::White);
    click(u"Cread"_s);
    QTRY_COMPARE(panelLamps(), u"01000010"_s);
    QCOMPARE(moduleRelays(), u"01000010"_s);

    // Starts with relays 2 and 7 open, so it also covers switching on relays that are on already.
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
    // The lamps are grey already after Coff; without this the check below would pass even if the
    // read did nothing.
    for (int k = 1; k <= 8; ++k)
        controls().lamp(u"LED%1"_s.arg(k)).setState(rmt::LampState::White);
    click(u"Cread"_s);
    QTRY_COMPARE(panelLamps(), u"00000000"_s);

    // Cards still show after the relay commands.
    m_w->emulator->command(u"card 55554444"_s);
    QCOMPARE(m_w->emulator->readLine(), u"card 55554444 sent on 1 connection(s)"_s);
    QTRY_COMPARE(controls().label(u"ID1"_s).text(), u"55554444"_s);
    // Counted since the reader was selected, so a box raised by any card or relay command in
    // between would show here.
    QCOMPARE(m_w->notices.messages.size(), 1); // "equipment connect success！" alone
}

QTEST_MAIN(ReaderModuleTest)
#include "reader_module_test.moc"
