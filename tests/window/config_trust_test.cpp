// What keeps a configuration write honest: the form filled from the module,
// the preview before anything goes out, progress and refusals said aloud,
// acknowledgements over TCP on arrival, cards during a write, and a lost
// TCP link that leads back to "Connect".
#include "config_fixture.h"

#include "app/window/config_inputs.h"
#include "app/widgets/control_names.h"
#include "config/codec_fields.h"
#include "model/config_record.h"

#include <QRegularExpression>
#include <QTest>

using namespace rmt;
using namespace rmt::test;
using namespace Qt::StringLiterals;

namespace {

const QString kIp = u"127.0.0.2"_s;
const QString kMac = u"0A-1B-2C-3D-4E-5F"_s;
const QByteArray kAddressed = "011B2C3D4E5F"_ba;

// The record of the module chosen in these tests.
ByteFrame record(const sim::ModuleConfig& config) {
    const sim::ModuleIdentity module{.mac = {0x0A, 0x1B, 0x2C, 0x3D, 0x4E, 0x5F}};
    return sim::configRecord(config, module);
}
QByteArray recordHex(const sim::ModuleConfig& config) {
    const ByteFrame bytes = record(config);
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())).toHex();
}

// A module whose settings differ from the window's defaults in every field.
sim::ModuleConfig otherModule() {
    sim::ModuleConfig m;
    m.workMode = 1; // TCP client
    m.port = 4001;
    m.localIp = {10, 1, 2, 30};
    m.remoteIp = {10, 1, 2, 40};
    m.gateway = {10, 1, 2, 1};
    m.subnetMask = {255, 255, 0, 0};
    m.dhcp = 1;
    return m;
}

QStringList texts(Controls& c, const std::array<QStringView, 4>& boxes) {
    QStringList out;
    for (QStringView box : boxes)
        out << c.text(box).text();
    return out;
}

void prepareUdp(ConfigWindow& f) {
    f.selectDevice(kIp, kMac);
    f.click(u"peizhi"_s);
}

void readModule(ConfigWindow& f, const sim::ModuleConfig& config) {
    f.click(u"Command9"_s);
    f.moduleSays(recordHex(config));
    f.net.clock.advance(100);
}

// "direct ip", the module chosen, "Connect" and the link accepted.
void prepareTcp(ConfigWindow& f) {
    f.setChecked(u"Check2"_s, true);
    f.selectDevice(kIp, kMac);
    f.click(u"peizhi"_s);
    f.net.tcp->accept();
    f.net.tcp->receive(QByteArray::fromHex("00010AFF1005")); // the reader's device ID
    f.net.clock.advance(100);
    f.net.tcp->sent.clear();
}

// "CONFIG" over UDP, each of the ten items acknowledged as it goes out.
void writeEveryItem(ConfigWindow& f) {
    f.click(u"peizhi"_s);
    for (int i = 0; i < 10; ++i) {
        f.moduleSays(f.lastSentHex().mid(kAddressed.size()).left(2) + "01");
        f.net.clock.advance(100);
    }
}

// "CONFIG" over TCP: the module's record is read first, and it is the one chosen.
void startTcpWrite(ConfigWindow& f) {
    f.click(u"peizhi"_s);
    f.net.tcp->receive(QByteArray::fromHex(recordHex({})));
    f.net.clock.advance(100);
}

} // namespace

class ConfigTrustTest : public QObject {
    Q_OBJECT
private slots:
    void readFillsTheForm() {
        ConfigWindow f;
        prepareUdp(f);
        readModule(f, otherModule());
        Controls& c = f.controls();
        QCOMPARE(texts(c, control::LocalIp), (QStringList{u"10"_s, u"1"_s, u"2"_s, u"30"_s}));
        QCOMPARE(texts(c, control::SubnetMask), (QStringList{u"255"_s, u"255"_s, u"0"_s, u"0"_s}));
        QCOMPARE(texts(c, control::Gateway), (QStringList{u"10"_s, u"1"_s, u"2"_s, u"1"_s}));
        QCOMPARE(texts(c, control::PeerIp), (QStringList{u"10"_s, u"1"_s, u"2"_s, u"40"_s}));
        QCOMPARE(c.combo(control::port).currentText(), u"4001"_s);
        QCOMPARE(c.combo(control::workways).currentIndex(), 1);
        QVERIFY(c.option(control::Option2).isChecked());
        QVERIFY(c.text(control::PeerIp[0]).isEnabled()); // the Mode rule holds for a filled form
        QVERIFY(c.label(control::message).text().startsWith(u"Operation Mode: TCP Clinet"_s));
    }

    // The form read back holds the record's settings, every field of them,
    // whatever it held before.
    void theFormReadsAsTheRecordFilledIt_data() {
        QTest::addColumn<bool>("other");
        QTest::newRow("the window's defaults, static IP") << false;
        QTest::newRow("every field other, DHCP") << true;
    }
    void theFormReadsAsTheRecordFilledIt() {
        QFETCH(bool, other);
        const sim::ModuleConfig module = other ? otherModule() : sim::ModuleConfig{};
        ConfigWindow f;
        prepareUdp(f);
        if (!other) // the form holds something else before the read
            readModule(f, otherModule());
        readModule(f, module);
        const std::optional<ConfigBlock> block = decodeConfigBlock(record(module));
        QVERIFY(block);
        const DeviceSettingValues read = readConfigInputs(f.window->controls());
        QCOMPARE(read.assignment, other ? AddressAssignment::Dhcp : AddressAssignment::StaticIp);
        QVERIFY(read == deviceSettingFromRecord(*block));
    }

    // Every item with the old value and the new; Cancel sends nothing.
    void previewBeforeTheFirstItem() {
        ConfigWindow f;
        prepareUdp(f);
        f.notices.answer = false;
        f.click(u"peizhi"_s);
        QCOMPARE(f.notices.questions.size(), 1);
        const QString unread = f.notices.questions[0].text;
        QVERIFY2(unread.contains(u"Local IP: not read -> 192.168.0.18"_s), qPrintable(unread));
        QVERIFY(unread.contains(u"Peer IP: not read -> 192.168.0.88"_s));
        QVERIFY(unread.contains(u"greyed"_s));        // the Peer IP boxes are disabled
        QVERIFY(unread.contains(u"127.0.0.1"_s));     // outside the PC's own network
        QVERIFY(f.net.udp->sent.isEmpty());
        QVERIFY(f.notices.messages.isEmpty());

        readModule(f, sim::ModuleConfig{});
        f.controls().text(control::LocalIp[3]).setText(u"19"_s);
        f.click(u"peizhi"_s);
        const QString read = f.notices.questions[1].text;
        // The module named first; the change first among the rows, marked;
        // what the module does not report and what it holds, after it.
        QVERIFY2(read.startsWith(u"Module: MAC %1, IP %2\n\n"_s.arg(
                     f.controls().list(control::ListMAC).item(0)->text(),
                     f.controls().list(control::ListIP).item(0)->text())),
                 qPrintable(read));
        const QStringList rows = read.section(u"\n\n"_s, 2, 2).split(u'\n');
        QVERIFY2(rows[0] == u"* Local IP: 192.168.0.18 -> 192.168.0.19 (changes)"_s,
                 qPrintable(read));
        QVERIFY(rows.contains(u"Keep alive: on (the module does not report it)"_s));
        const qsizetype unreported = rows.indexOf(
            QRegularExpression(u"^Baud rate: \\d+ \\(the module does not report it\\)$"_s));
        QVERIFY2(unreported > 0 && rows.indexOf(u"Port: 50000 (unchanged)"_s) > unreported,
                 qPrintable(read));
        QCOMPARE(rows.filter(u"* "_s).size(), 1);
        QCOMPARE(f.sentHex().size(), 1); // the read request only

        f.notices.answer = true;
        f.click(u"peizhi"_s);
        QCOMPARE(f.sentHex().size(), 2);
        QCOMPARE(f.status(), QString()); // cleared for this write
        QCOMPARE(f.progress(), u"item 1 of 10: Keep alive"_s);
    }

    void badIdByteIsRefusedBeforeAnything() {
        ConfigWindow f;
        f.controls().check(control::CheckIDC).setChecked(true);
        f.controls().text(control::IdBytes[0]).setText(u"GG"_s);
        prepareUdp(f);
        f.click(u"peizhi"_s);
        QCOMPARE(f.notices.messages.size(), 1);
        QVERIFY(f.notices.messages[0].text.startsWith(u"ID CONFIG byte 1: \"GG\""_s));
        QVERIFY(f.notices.questions.isEmpty());
        QVERIFY(f.net.udp->sent.isEmpty());
    }

    // A card during a write is shown and answered, and the write goes on.
    void cardsAndRelayClicksDoNotStallAWrite() {
        ConfigWindow f;
        prepareTcp(f);
        startTcpWrite(f); // CONFIG: Keep alive goes out
        f.net.tcp->receive("\x02"
                           "12345678"
                           "\r\n\x03");
        f.net.clock.advance(100);
        QCOMPARE(f.controls().label(control::ID1).text(), u"12345678"_s);
        QCOMPARE(f.net.tcp->sent.last(), QByteArray::fromHex("0001FFFF")); // the buzzer
        f.click(u"C1"_s); // no reader link now: refused with its box, nothing sent
        f.net.tcp->receive(QByteArray::fromHex("1101"));
        f.net.clock.advance(100);
        QCOMPARE(f.status(), u"Keep Alived Enable"_s);
        QCOMPARE(f.net.tcp->sent.last().toHex().toUpper(), "0C00FFFFFF"_ba);
        QCOMPARE(f.progress(), u"item 2 of 10: PPPoE"_s);
    }

    // Over TCP an acknowledgement acts one reply tick after it came, as over UDP.
    void tcpAcknowledgementActsOnArrival() {
        ConfigWindow f;
        prepareTcp(f);
        startTcpWrite(f);
        f.net.tcp->receive(QByteArray::fromHex("1101"));
        f.net.clock.advance(99);
        QCOMPARE(f.net.tcp->sent.size(), 2); // the first read and Keep alive
        f.net.clock.advance(1);
        QCOMPARE(f.net.tcp->sent.size(), 3);
    }

    void lostTcpLinkLeadsBackToConnect() {
        ConfigWindow f;
        prepareTcp(f);
        QCOMPARE(f.caption(u"peizhi"_s), u"CONFIG"_s);
        f.net.tcp->failOnConnection(u"Connection reset by peer"_s);
        QCOMPARE(f.caption(u"peizhi"_s), u"Connect"_s);
        QCOMPARE(f.progress(), u"the connection to the module was lost; click \"Connect\""_s);
        f.notices.messages.clear();
        f.click(u"peizhi"_s); // connects anew
        QCOMPARE(f.net.tcp->state(), FakeTcpLink::State::Connecting);
        QVERIFY(f.notices.messages.isEmpty());
    }

    void readBackThatDiffersIsShown() {
        ConfigWindow f;
        prepareUdp(f);
        writeEveryItem(f);
        sim::ModuleConfig saved;
        saved.port = 50001;
        f.moduleSays(recordHex(saved));
        f.net.clock.advance(100);
        QCOMPARE(f.notices.messages,
                 (QList<RecordedMessage>{{u"The module saved settings other than those written:\n"
                                          u"Port: written 50000, read 50001"_s,
                                          u"warning"_s}}));
        QCOMPARE(f.progress(), u"saved, but the read-back differs"_s);
        QCOMPARE(f.status(), u"save configuration  success "_s);
    }

    // A verified write of a new local IP lists the module at it, and the
    // Message frame shows the record read back.
    void verifiedWriteShowsWhatTheModuleHolds() {
        ConfigWindow f;
        prepareUdp(f);
        f.controls().text(control::LocalIp[3]).setText(u"77"_s);
        writeEveryItem(f);
        sim::ModuleConfig saved;
        saved.localIp = {192, 168, 0, 77};
        f.moduleSays(recordHex(saved), u"192.168.0.77"_s); // from its new address
        f.net.clock.advance(100);
        QCOMPARE(f.progress(), u"verified: the module holds what was written"_s);
        QCOMPARE(f.controls().list(u"ListIP"_s).item(0)->text(), u"192.168.0.77"_s);
        QVERIFY(f.controls().label(u"message"_s).text().contains(u"LocalIP:192.168.0.77\r\n"_s));
        QVERIFY(!f.controls().list(u"ListIP"_s).item(0)->font().italic());
    }

    // A write that did not verify leaves the row marked until it is read again.
    void unverifiedWriteMarksTheRowUntilRead() {
        ConfigWindow f;
        prepareUdp(f);
        writeEveryItem(f);
        f.net.clock.advance(15000); // no read-back answer
        QCOMPARE(f.progress(), u"saved, not verified: no answer in 15 s"_s);
        for (const QString& list : {u"ListIP"_s, u"ListMAC"_s}) {
            QListWidgetItem* row = f.controls().list(list).item(0);
            QVERIFY(row->font().italic());
            QVERIFY2(row->toolTip().startsWith(u"settings unknown"_s), qPrintable(row->toolTip()));
        }
        readModule(f, {});
        QListWidgetItem* row = f.controls().list(u"ListIP"_s).item(0);
        QVERIFY(!row->font().italic());
        QCOMPARE(row->toolTip(), QString());
    }
};

QTEST_MAIN(ConfigTrustTest)
#include "config_trust_test.moc"
