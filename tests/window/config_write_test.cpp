// The "Connect"/"CONFIG" button and the write sequence, item by item, over
// UDP broadcast and over the TCP connection.
#include "config_fixture.h"
#include "engines/engine_parts.h"

#include "app/logs/log_windows.h"
#include "config/codec_frame.h"
#include "log/traffic_ring.h"

#include <QRegularExpression>
#include <QStatusBar>
#include <QTest>

#include <algorithm>

using namespace rmt;
using namespace rmt::test;
using namespace Qt::StringLiterals;

namespace {

const QString kIp = u"127.0.0.2"_s;
const QString kMac = u"0A-1B-2C-3D-4E-5F"_s;
const QByteArray kAddressed = "011B2C3D4E5F"_ba; // 01 and the address of kMac

struct Step {
    QByteArray payload;
    QString text; // txtReceive once the module acknowledged it
};

// Every item with the window's defaults, in the order they go out.
const QList<Step> kSequence = {
    {"1101FFFFFF"_ba, u"Keep Alived Enable"_s},
    {"0C00FFFFFF"_ba, u"pppoe Disable"_s},
    {"01C0A80012"_ba, u"local ip  Config success"_s},
    {"02C0A80058"_ba, u"Remote IP  Config success"_s},
    {"03C0A80001"_ba, u"Gateway Config success"_s},
    {"0400FFFFFF"_ba, u"TCP Server"_s},
    {"0550C3FFFF"_ba, u"port50000"_s},
    {"0620FFFFFF"_ba, u"baudrate1200"_s},
    {"07FFFFFF00"_ba, u"subnet mask Config success"_s},
    {"FFFFFFFFFF"_ba, u"save configuration  success "_s},
};

QByteArray ack(const QByteArray& payload) {
    return payload.left(2) + "01";
}

// Selected and "Connect" clicked: the caption reads "CONFIG".
void prepare(ConfigWindow& f) {
    f.selectDevice(kIp, kMac);
    f.click(u"peizhi"_s);
}

// The module acknowledges the last frame it got, 100 ms before the tick.
void acknowledgeLast(ConfigWindow& f) {
    f.moduleSays(ack(f.lastSentHex().mid(kAddressed.size())));
    f.net.clock.advance(100);
}

// The record of the module written, holding the window's defaults but for
// the gateway's last part and the DHCP state.
QByteArray recordHolding(int gatewayLast, int dhcp = 0) {
    QByteArray r = QByteArray::fromHex(exampleRecord("2C3D4E5F"));
    r[51] = char(gatewayLast);
    r[254] = char(dhcp);
    return r.toHex();
}

// The rest of the write acknowledged, then the read-back answered with `record`.
void finishWrite(ConfigWindow& f, const QByteArray& record) {
    for (int i = 0; i < kSequence.size() + 1 && f.engines().parts().write.configStep() >= 0; ++i)
        acknowledgeLast(f);
    QCOMPARE(f.lastSentHex(), kAddressed + "0AFFFFFFFF");
    f.moduleSays(record);
    f.net.clock.advance(100);
}

// What a write holds still while it runs: the Device Setting, CARD TYPE and
// ID CONFIG inputs, and the device lists.
const QStringList kHeldInputs = {
    u"IP1"_s,      u"IP2"_s,     u"IP3"_s,     u"IP4"_s,       u"SM1"_s,     u"SM2"_s,
    u"SM3"_s,      u"SM4"_s,     u"GW1"_s,     u"GW2"_s,       u"GW3"_s,     u"GW4"_s,
    u"FIP1"_s,     u"FIP2"_s,    u"FIP3"_s,    u"FIP4"_s,      u"port"_s,    u"workways"_s,
    u"Checkxin"_s, u"Option1"_s, u"Option2"_s, u"BaudRate2"_s, u"KANUM"_s,   u"CheckIDC"_s,
    u"TextID1"_s,  u"TextID2"_s, u"TextID3"_s, u"TextID4"_s,   u"TextID5"_s, u"ListIP"_s,
    u"ListMAC"_s};

QMap<QString, bool> enabledStates(ConfigWindow& f) {
    QMap<QString, bool> states;
    for (const QString& name : kHeldInputs)
        states[name] = f.controls().get<QWidget>(name).isEnabled();
    return states;
}

} // namespace

class ConfigWriteTest : public QObject {
    Q_OBJECT
private slots:
    void writesTheTenItemsInOrder();
    void writesIdConfigFirstWhenChosen();
    void stopsWhenTheModuleRefusesAnItem();
    void refusedItemGoesOnOnlyWithinItsWait_data();
    void refusedItemGoesOnOnlyWithinItsWait();
    void waitsOnAfterAReplyThatIsNoAnswer();
    void aFailedWriteStaysFailed_data();
    void aFailedWriteStaysFailed();
    void reportsNoReplyToSave();
    void sendsOnlyWhatWasConfirmed_data();
    void sendsOnlyWhatWasConfirmed();
    void neverVerifiesOtherValues();
    void holdsTheInputsWhileWriting_data();
    void holdsTheInputsWhileWriting();
    void givesNoSecondStart_data();
    void givesNoSecondStart();
    void checksTheStaticOrDhcpChoice_data();
    void checksTheStaticOrDhcpChoice();
    void refusesBadInputBeforeSending_data();
    void refusesBadInputBeforeSending();
    void refusesAMacAtTwoAddresses_data();
    void refusesAMacAtTwoAddresses();
    void takesAcknowledgementsAfterAnUnansweredRead();
    void writesOverTheTcpConnection();
    void refusesTcpWriteWithoutConnection();
};

void ConfigWriteTest::writesTheTenItemsInOrder() {
    ConfigWindow f;
    prepare(f);
    QVERIFY(f.net.udp->sent.isEmpty());
    QCOMPARE(f.caption(u"peizhi"_s), u"CONFIG"_s);
    QVERIFY(f.controls().button(u"Command9"_s).isEnabled());

    f.click(u"peizhi"_s);
    for (const Step& step : kSequence) {
        QCOMPARE(f.lastSentHex(), kAddressed + step.payload);
        QCOMPARE(f.net.udp->sent.last().host, u"127.255.255.255"_s);
        QCOMPARE(f.net.udp->sent.last().port, quint16(41000));
        acknowledgeLast(f);
        QCOMPARE(f.status(), step.text);
    }
    QCOMPARE(f.engines().parts().write.configStep(), std::int16_t(-1));
    // Save acknowledged: the module is read back and the record compared.
    QCOMPARE(f.sentHex().size(), kSequence.size() + 1);
    QCOMPARE(f.lastSentHex(), kAddressed + "0AFFFFFFFF");
    f.moduleSays(exampleRecord("2C3D4E5F")); // the record of the module written
    f.net.clock.advance(100);
    QCOMPARE(f.progress(), u"verified: the module holds what was written"_s);
    // The label is narrow; the status line shows the verdict whole.
    QCOMPARE(f.window->statusBar()->currentMessage(), f.progress());
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    const QStatusBar& line = *f.window->statusBar();
    QVERIFY(line.isVisible() &&
            line.fontMetrics().horizontalAdvance(line.currentMessage()) < line.width());
    QCOMPARE(f.status(), kSequence.last().text);
    QVERIFY(!f.engines().parts().timerIP().isActive());
    f.net.clock.advance(10000);
    QVERIFY(f.notices.messages.isEmpty());
}

void ConfigWriteTest::writesIdConfigFirstWhenChosen() {
    ConfigWindow f;
    f.controls().check(u"CheckIDC"_s).setChecked(true);
    f.controls().text(u"TextID3"_s).setText(u"a5"_s);
    prepare(f);
    f.click(u"peizhi"_s);
    QCOMPARE(f.sentHex(), QList<QByteArray>{kAddressed + "12FFFFA5FFFF" + QByteArray(22, 'F')});
    QCOMPARE(f.net.udp->sent[0].bytes.size(), 23);
    acknowledgeLast(f);
    QCOMPARE(f.status(), u"ID Config success"_s);
    QCOMPARE(f.lastSentHex(), kAddressed + kSequence[0].payload);
}

// The command byte with 00 refuses the item: said at once; the write waits to
// the end of the item's wait for the module to take it, then ends there.
void ConfigWriteTest::stopsWhenTheModuleRefusesAnItem() {
    ConfigWindow f;
    prepare(f);
    f.click(u"peizhi"_s);
    QCOMPARE(f.progress(), u"item 1 of 10: Keep alive"_s);

    f.moduleSays("1100"_ba);
    f.net.clock.advance(100);
    QCOMPARE(f.progress(), u"refused: Keep alive; waiting for the module to take it"_s);
    QVERIFY(f.notices.messages.isEmpty());
    f.net.clock.advance(1900);
    QCOMPARE(f.notices.messages,
             (QList<RecordedMessage>{{u"The module refused the item Keep alive; the write is "
                                      u"stopped and the module has not saved the new settings."_s,
                                      u"warning"_s}}));
    QCOMPARE(f.progress(), u"refused: Keep alive, not saved"_s);
    QVERIFY(!f.engines().parts().timerIP().isActive());
    const qsizetype sent = f.sentHex().size();
    f.moduleSays("1101"_ba); // too late: the write is over
    f.net.clock.advance(30000);
    QCOMPARE(f.sentHex().size(), sent);
    QCOMPARE(f.sentHex(), QList<QByteArray>(sent, kAddressed + kSequence[0].payload));
    QCOMPARE(f.notices.messages.size(), 1);
}

// A refusal leaves the item's wait running: an acknowledgement within it
// lets the write go on with the values confirmed at the preview, not with
// the port typed since; past it the write is over and nothing more goes out.
void ConfigWriteTest::refusedItemGoesOnOnlyWithinItsWait_data() {
    QTest::addColumn<int>("acknowledgedAfterMs"); // after the refusal, which comes at once
    QTest::newRow("within the wait") << 1800;
    QTest::newRow("past the wait") << 2100;
}

void ConfigWriteTest::refusedItemGoesOnOnlyWithinItsWait() {
    QFETCH(int, acknowledgedAfterMs);
    ConfigWindow f;
    prepare(f);
    f.click(u"peizhi"_s);
    for (int i = 0; i < 6; ++i)
        acknowledgeLast(f);
    QCOMPARE(f.lastSentHex(), kAddressed + kSequence[6].payload); // Port 50000
    f.moduleSays("0500"_ba);
    f.controls().combo(u"port"_s).setEditText(u"50555"_s);
    f.net.clock.advance(acknowledgedAfterMs);
    const qsizetype sent = f.sentHex().size();
    f.moduleSays("0501"_ba);
    if (acknowledgedAfterMs > 2000) {
        f.net.clock.advance(30000);
        QCOMPARE(f.sentHex().size(), sent);
        QCOMPARE(f.progress(), u"refused: Port, not saved"_s);
        QCOMPARE(f.notices.messages.size(), 1);
        return;
    }
    f.net.clock.advance(100);
    QCOMPARE(f.status(), u"port50000"_s);
    finishWrite(f, recordHolding(1));
    QCOMPARE(f.progress(), u"verified: the module holds what was written"_s);
    QVERIFY(f.notices.messages.isEmpty());
    for (const QByteArray& frame : f.sentHex())
        if (frame.mid(kAddressed.size()).startsWith("05"))
            QCOMPARE(frame, kAddressed + kSequence[6].payload);
}

// Another reply is no answer: the step's wait, fixed when it was sent, runs
// out and ends with the communication error, instead of resting without a word.
void ConfigWriteTest::waitsOnAfterAReplyThatIsNoAnswer() {
    ConfigWindow f;
    prepare(f);
    f.click(u"peizhi"_s);
    f.net.clock.advance(1500);
    f.moduleSays("0C01"_ba); // the acknowledgement of a step not sent yet
    f.net.clock.advance(499);
    QCOMPARE(f.sentHex(), QList<QByteArray>(4, kAddressed + kSequence[0].payload)); // and its tries
    QVERIFY(f.notices.messages.isEmpty());
    f.net.clock.advance(1);
    QCOMPARE(f.notices.messages, (QList<RecordedMessage>{{u"通信错误！"_s, u"提示"_s}}));
    QCOMPARE(f.progress(), u"Keep alive: no acknowledgement after 4 tries"_s);
}

// "通信错误！" ends the write. The item's acknowledgement that comes 12 s
// later, the port edited meanwhile, is told on the progress line (the
// traffic log has it too), and nothing more goes out: no item, no Save.
void ConfigWriteTest::aFailedWriteStaysFailed_data() {
    QTest::addColumn<int>("acknowledged"); // items acknowledged before one goes silent
    QTest::addColumn<QString>("silent");
    QTest::newRow("the first item") << 0 << u"Keep alive"_s;
    // Silent after earlier items, the write begins again once; silent again, it fails.
    QTest::newRow("Port, after the write began again") << 6 << u"Port"_s;
}

void ConfigWriteTest::aFailedWriteStaysFailed() {
    QFETCH(int, acknowledged);
    QFETCH(QString, silent);
    ConfigWindow f;
    prepare(f);
    f.click(u"peizhi"_s);
    for (int run = 0; run < (acknowledged > 0 ? 2 : 1); ++run) {
        for (int i = 0; i < acknowledged; ++i)
            acknowledgeLast(f);
        f.net.clock.advance(2000);
    }
    QCOMPARE(f.notices.messages, (QList<RecordedMessage>{{u"通信错误！"_s, u"提示"_s}}));
    QCOMPARE(f.progress(), silent + u": no acknowledgement after 4 tries"_s);
    const QList<QByteArray> sent = f.sentHex();
    const QByteArray lateAck = ack(sent.last().mid(kAddressed.size()));

    f.controls().combo(u"port"_s).setEditText(u"50555"_s);
    f.net.clock.advance(12000);
    f.moduleSays(lateAck);
    f.net.clock.advance(100);
    const QRegularExpression line(
        u"^%1: a late answer came at \\d\\d:\\d\\d:\\d\\d; nothing more was sent$"_s.arg(silent));
    QVERIFY2(line.match(f.progress()).hasMatch(), qPrintable(f.progress()));
    const TrafficRing& traffic = f.window->logs().traffic();
    const TrafficEvent& last = traffic.at(traffic.size() - 1).event;
    QCOMPARE(last.direction, TrafficEvent::Direction::Received);
    QCOMPARE(last.bytes.toHex(), lateAck.toLower());
    f.moduleSays(lateAck); // and again, as the module's tries' answers may come
    f.net.clock.advance(30000);
    QCOMPARE(f.sentHex(), sent);
    QCOMPARE(f.notices.messages.size(), 1);
}

void ConfigWriteTest::reportsNoReplyToSave() {
    ConfigWindow f;
    prepare(f);
    f.click(u"peizhi"_s);
    for (int i = 0; i + 1 < kSequence.size(); ++i)
        acknowledgeLast(f);
    QCOMPARE(f.lastSentHex(), kAddressed + "FFFFFFFFFF");

    f.net.clock.advance(4999);
    QVERIFY(f.notices.messages.isEmpty());
    f.net.clock.advance(1);
    QCOMPARE(f.notices.messages, (QList<RecordedMessage>{{u"通信错误！"_s, u"提示"_s}}));
    QCOMPARE(f.caption(u"peizhi"_s), u"Connect"_s);
    QCOMPARE(f.engines().parts().write.configStep(), std::int16_t(0));
}

// The preview's OK takes the write: what is typed or chosen after it changes
// nothing that goes out, nor the module it goes to.
void ConfigWriteTest::sendsOnlyWhatWasConfirmed_data() {
    QTest::addColumn<QString>("change");
    QTest::newRow("gateway typed") << u"GW4"_s;
    QTest::newRow("input turned bad") << u"IP1"_s;
    QTest::newRow("another row chosen") << u"ListIP"_s;
}

void ConfigWriteTest::sendsOnlyWhatWasConfirmed() {
    QFETCH(QString, change);
    ConfigWindow f;
    f.selectDevice(u"127.0.0.3"_s, u"00-90-AA-BB-CC-DD"_s);
    prepare(f);
    f.controls().text(u"GW4"_s).setText(u"77"_s);
    f.click(u"peizhi"_s);
    QVERIFY(f.notices.questions.last().text.contains(u"192.168.0.77"_s));
    acknowledgeLast(f); // Pppoe goes out; Gateway is to come
    if (change == u"ListIP")
        f.selectDevice(u"127.0.0.3"_s, u"00-90-AA-BB-CC-DD"_s);
    else
        f.controls().text(change).setText(change == u"GW4" ? u"66"_s : u"300"_s);
    finishWrite(f, recordHolding(77));

    QVERIFY(f.sentHex().contains(kAddressed + "03C0A8004D"));
    for (const QByteArray& frame : f.sentHex())
        QVERIFY2(frame.startsWith(kAddressed), frame.constData());
    QCOMPARE(f.sentHex().size(), kSequence.size() + 1);
    QCOMPARE(f.progress(), u"verified: the module holds what was written"_s);
    QVERIFY(f.notices.messages.isEmpty());
}

// .77 was confirmed and sent; a module that holds the .66 typed since (or
// anything else) is never "verified".
void ConfigWriteTest::neverVerifiesOtherValues() {
    ConfigWindow f;
    prepare(f);
    f.controls().text(u"GW4"_s).setText(u"77"_s);
    f.click(u"peizhi"_s);
    f.controls().text(u"GW4"_s).setText(u"66"_s);
    finishWrite(f, recordHolding(66));
    QCOMPARE(f.progress(), u"saved, but the read-back differs"_s);
    QCOMPARE(f.notices.messages,
             (QList<RecordedMessage>{{u"The module saved settings other than those written:\n"
                                      u"Gateway: written 192.168.0.77, read 192.168.0.66"_s,
                                      u"warning"_s}}));
}

// The inputs and lists are disabled while the write runs and get their own
// states back when it ends, however it ends.
void ConfigWriteTest::holdsTheInputsWhileWriting_data() {
    QTest::addColumn<QString>("end");
    QTest::newRow("verified") << u"verified"_s;
    QTest::newRow("no acknowledgement") << u"unanswered"_s;
    QTest::newRow("refused") << u"refused"_s;
    QTest::newRow("bad input") << u"bad input"_s;
}

void ConfigWriteTest::holdsTheInputsWhileWriting() {
    QFETCH(QString, end);
    ConfigWindow f;
    prepare(f);
    const QMap<QString, bool> before = enabledStates(f);
    QVERIFY(before.value(u"IP1"_s) && !before.value(u"FIP1"_s)); // Peer IP greyed by the mode
    if (end == u"bad input")
        f.controls().text(u"IP1"_s).setText(u"300"_s);
    f.click(u"peizhi"_s);
    if (end != u"bad input") {
        acknowledgeLast(f);
        for (const QString& name : kHeldInputs)
            QVERIFY2(!f.controls().get<QWidget>(name).isEnabled(), qPrintable(name));
    }
    if (end == u"verified")
        finishWrite(f, recordHolding(1));
    else if (end == u"unanswered")
        f.net.clock.advance(4000); // Pppoe, and the first item once more from the top
    else if (end == u"refused") {
        f.moduleSays("0C00"_ba);
        f.net.clock.advance(2000);
    }
    QCOMPARE(f.notices.messages.size(), end == u"verified" ? 0 : 1);
    QCOMPARE(enabledStates(f), before);
}

// A click on "CONFIG" or "Read Config" while a write runs sends nothing and
// leaves the write as it was.
void ConfigWriteTest::givesNoSecondStart_data() {
    QTest::addColumn<QString>("button");
    QTest::newRow("CONFIG") << u"peizhi"_s;
    QTest::newRow("Read Config") << u"Command9"_s;
}

void ConfigWriteTest::givesNoSecondStart() {
    QFETCH(QString, button);
    ConfigWindow f;
    prepare(f);
    f.click(u"peizhi"_s);
    acknowledgeLast(f); // Pppoe goes out
    const int questions = f.notices.questions.size();
    f.click(button);
    QCOMPARE(f.sentHex().size(), 2);
    QCOMPARE(f.notices.questions.size(), questions);
    finishWrite(f, recordHolding(1));
    QCOMPARE(f.sentHex().size(), kSequence.size() + 1);
    QCOMPARE(f.progress(), u"verified: the module holds what was written"_s);
}

// The module takes no item for Static IP or DHCP: the read-back's state is
// checked against the choice at OK, and a change of it since counts for nothing.
void ConfigWriteTest::checksTheStaticOrDhcpChoice_data() {
    QTest::addColumn<bool>("dhcp");
    QTest::addColumn<int>("readDhcp");
    QTest::addColumn<QString>("difference");
    QTest::newRow("static, read static") << false << 0 << QString();
    QTest::newRow("static, read dhcp") << false << 1 << u"assign: written static, read dhcp"_s;
    QTest::newRow("dhcp, read static") << true << 0 << u"assign: written dhcp, read static"_s;
    QTest::newRow("dhcp, read dhcp") << true << 1 << QString();
}

void ConfigWriteTest::checksTheStaticOrDhcpChoice() {
    QFETCH(bool, dhcp);
    QFETCH(int, readDhcp);
    QFETCH(QString, difference);
    ConfigWindow f;
    prepare(f);
    f.controls().option(dhcp ? u"Option2"_s : u"Option1"_s).setChecked(true);
    f.click(u"peizhi"_s);
    f.controls().option(dhcp ? u"Option1"_s : u"Option2"_s).setChecked(true);
    finishWrite(f, recordHolding(1, readDhcp));
    if (difference.isEmpty()) {
        QCOMPARE(f.progress(), u"verified: the module holds what was written"_s);
        QVERIFY(f.notices.messages.isEmpty());
        return;
    }
    QCOMPARE(f.progress(), u"saved, but the read-back differs"_s);
    QCOMPARE(f.notices.messages,
             (QList<RecordedMessage>{
                 {u"The module saved settings other than those written:\n"_s + difference,
                  u"warning"_s}}));
}

void ConfigWriteTest::refusesBadInputBeforeSending_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    const QString part = u"\" is not accepted; it takes a number from 0 to 255."_s;
    QTest::newRow("local ip") << u"IP3"_s << u"abc"_s << u"Local IP part 3: \"abc"_s + part;
    QTest::newRow("mask") << u"SM1"_s << u"256"_s << u"Subnet part 1: \"256"_s + part;
    QTest::newRow("gateway") << u"GW4"_s << u""_s << u"Gateway part 4: \""_s + part;
    QTest::newRow("peer ip") << u"FIP2"_s << u"-3"_s << u"Peer IP part 2: \"-3"_s + part;
    // The checks the command line shares: a mask whose ones have a gap.
    QTest::newRow("mask 255.0.255.0")
        << u"SM2"_s << u"0"_s
        << u"Subnet: \"255.0.255.0\" is not accepted; it takes a mask of contiguous ones, such "
           u"as 255.255.255.0."_s;
    QTest::newRow("port")
        << u"port"_s << u"70000"_s
        << u"Port: \"70000\" is not accepted; it takes a number from 1 to 65535."_s;
    // Typed garbage is refused, never read by its leading digits as another port.
    for (const QString& text : {u"1e3"_s, u"8O"_s, u"1.5"_s, u"80 90"_s, u"+80"_s, u"-1"_s, u"0"_s})
        QTest::addRow("port \"%s\"", qPrintable(text))
            << u"port"_s << text
            << u"Port: \""_s + text + u"\" is not accepted; it takes a number from 1 to 65535."_s;
    QTest::newRow("ID byte")
        << u"TextID2"_s << u"1FF"_s
        << u"ID CONFIG byte 2: \"1FF\" is not accepted; it takes a hexadecimal value from 00 to FF."_s;
    QTest::newRow("MAC")
        << u"ListMAC"_s << u"0A-1B-2C-3D-4E"_s
        << u"Device MAC: \"0A-1B-2C-3D-4E\" is not accepted; it takes six groups of "
           u"two upper-case hexadecimal digits joined by \"-\"."_s;
    QTest::newRow("no device") << u"ListIP"_s << QString()
                               << u"No device is selected: the configuration goes to the module "
                                  u"selected in the device list."_s;
}

void ConfigWriteTest::refusesBadInputBeforeSending() {
    QFETCH(QString, control);
    QFETCH(QString, text);
    QFETCH(QString, message);
    ConfigWindow f;
    f.controls().check(u"CheckIDC"_s).setChecked(true);
    prepare(f);
    Controls& c = f.controls();
    if (control == u"port")
        c.combo(control).setEditText(text);
    else if (control == u"ListMAC")
        c.list(control).item(0)->setText(text);
    else if (control == u"ListIP")
        c.list(control).clearSelection();
    else
        c.text(control).setText(text);

    f.click(u"peizhi"_s);
    QCOMPARE(f.notices.messages, (QList<RecordedMessage>{{message, u"warning"_s}}));
    QVERIFY(f.net.udp->sent.isEmpty());
    QVERIFY(!f.engines().parts().timerIP().isActive());
    f.net.clock.advance(10000);
    QVERIFY(f.net.udp->sent.isEmpty());
    QCOMPARE(f.notices.messages.size(), 1);
}

// Two modules answer with one MAC, and a frame by MAC reaches both: neither
// "CONFIG" nor "Read Config" sends anything to it, over TCP neither (the
// read-back after Save goes by MAC). Beside a module with a MAC of its own,
// the module is configured as always.
void ConfigWriteTest::refusesAMacAtTwoAddresses_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("overTcp");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QByteArray>("ownFirst"); // the first payload when the MAC is its own
    QTest::newRow("CONFIG") << u"peizhi"_s << false << u"Nothing was written."_s
                            << kSequence[0].payload;
    QTest::newRow("CONFIG over TCP")
        << u"peizhi"_s << true << u"Nothing was written."_s << "0AFFFFFFFF"_ba;
    QTest::newRow("Read Config") << u"Command9"_s << false << u"Nothing was read."_s
                                 << "0AFFFFFFFF"_ba;
}

void ConfigWriteTest::refusesAMacAtTwoAddresses() {
    QFETCH(QString, button);
    QFETCH(bool, overTcp);
    QFETCH(QString, refusal);
    QFETCH(QByteArray, ownFirst);
    for (const bool shared : {true, false}) {
        ConfigWindow f;
        f.setChecked(u"Check2"_s, overTcp);
        f.selectDevice(u"127.0.0.50"_s, shared ? kMac : u"0A-1B-2C-3D-4E-60"_s);
        prepare(f);
        if (overTcp) {
            f.net.tcp->accept();
            f.net.tcp->sent.clear(); // the reader's own request on connecting
            f.notices.messages.clear();
        }
        QCOMPARE(f.caption(u"peizhi"_s), u"CONFIG"_s);
        f.click(button);
        QList<QByteArray> sent = f.sentHex();
        for (const QByteArray& bytes : f.net.tcp->sent)
            sent << bytes.toHex().toUpper();
        if (!shared) {
            QCOMPARE(sent, QList<QByteArray>{(overTcp ? ""_ba : kAddressed) + ownFirst});
            QVERIFY(f.notices.messages.isEmpty());
            continue;
        }
        const QString twice = kMac + u" answers from 127.0.0.50 and 127.0.0.2: two modules share "
                                     u"this MAC, and a frame sent by MAC reaches both"_s;
        QCOMPARE(f.notices.messages,
                 (QList<RecordedMessage>{
                     {refusal + u"\nTwo listed modules share a MAC: "_s + twice, u"warning"_s}}));
        QVERIFY(f.notices.questions.isEmpty());
        f.net.clock.advance(10000);
        QVERIFY(f.net.udp->sent.isEmpty());
        QVERIFY(f.net.tcp->sent.isEmpty());
        QCOMPARE(f.notices.messages.size(), 1);
    }
}

void ConfigWriteTest::takesAcknowledgementsAfterAnUnansweredRead() {
    ConfigWindow f;
    prepare(f);
    f.click(u"Command9"_s);
    QVERIFY(f.engines().parts().read.awaitingRecord());
    f.click(u"peizhi"_s);
    acknowledgeLast(f);
    QCOMPARE(f.status(), u"Keep Alived Enable"_s);
    QCOMPARE(f.lastSentHex(), kAddressed + kSequence[1].payload);
}

void ConfigWriteTest::writesOverTheTcpConnection() {
    ConfigWindow f;
    f.setChecked(u"Check2"_s, true);
    f.selectDevice(kIp, kMac);
    f.click(u"peizhi"_s);
    QCOMPARE(f.net.tcp->connectAttempts, QStringList{kIp + u":41002"_s});
    QVERIFY(f.engines().parts().timerout().isActive());
    QCOMPARE(f.caption(u"peizhi"_s), u"Connect"_s);

    f.net.tcp->accept();
    QCOMPARE(f.caption(u"peizhi"_s), u"CONFIG"_s);
    QVERIFY(!f.engines().parts().timerout().isActive()); // the connect time-out is over
    f.net.tcp->sent.clear();                     // the reader's own request on connecting

    f.click(u"peizhi"_s);
    // The link may lead to another module: its record is read first.
    QCOMPARE(f.net.tcp->sent, QList<QByteArray>{QByteArray::fromHex("0AFFFFFFFF")});
    f.net.tcp->receive(QByteArray::fromHex(exampleRecord("2C3D4E5F")));
    f.net.clock.advance(100);
    for (const Step& step : kSequence) {
        QVERIFY(!f.net.tcp->sent.isEmpty());
        QCOMPARE(f.net.tcp->sent.last().toHex().toUpper(), step.payload);
        f.net.tcp->receive(QByteArray::fromHex(ack(step.payload)));
        f.net.clock.advance(step.payload.startsWith("FF") ? 5000 : 2000);
        QCOMPARE(f.status(), step.text);
    }
    // Each frame once, but for the tries of an item sent again while the
    // clock ran on past its acknowledgement's tick.
    QList<QByteArray> frames = f.net.tcp->sent;
    frames.erase(std::unique(frames.begin(), frames.end()), frames.end());
    QCOMPARE(frames.size(), kSequence.size() + 1); // and the first read
    // The read-back goes by MAC: the module may have dropped the link on saving.
    QCOMPARE(f.lastSentHex(), "011B2C3D4E5F0AFFFFFFFF"_ba);
    QCOMPARE(f.engines().parts().write.configStep(), std::int16_t(-1));

    f.net.tcp->peerCloses();
    QCOMPARE(f.caption(u"peizhi"_s), u"Connect"_s);
}

void ConfigWriteTest::refusesTcpWriteWithoutConnection() {
    ConfigWindow f;
    prepare(f);                      // caption "CONFIG" by the UDP preparation
    f.setChecked(u"Check2"_s, true); // from now on the items travel over TCP
    f.click(u"peizhi"_s);
    QCOMPARE(f.notices.messages,
             (QList<RecordedMessage>{{u"There is no open connection to the module: click "
                                      u"\"Connect\" and wait until the button reads \"CONFIG\"."_s,
                                      u"warning"_s}}));
    QVERIFY(f.net.tcp->sent.isEmpty());
    QVERIFY(f.net.udp->sent.isEmpty());
    QVERIFY(!f.engines().parts().timerIP().isActive());
}

QTEST_MAIN(ConfigWriteTest)
#include "config_write_test.moc"
