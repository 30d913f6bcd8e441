// "Read Config" and the display of the record the module answers with.
#include "config_fixture.h"
#include "engines/engine_parts.h"

#include <QTest>

using namespace rmt;
using namespace rmt::test;
using namespace Qt::StringLiterals;

namespace {

const QString kIp = u"127.0.0.2"_s;
const QString kMac = u"0A-1B-2C-3D-4E-5F"_s;
// The frame is 01, the last five bytes of kMac, then 0A where a write carries its item code, then
// four FF. That 0A is not the MAC's first byte, though the two are equal here. Upper case, since
// sentHex() gives upper case.
const QByteArray kReadRequest = "011B2C3D4E5F0AFFFFFFFF"_ba;

// What exampleRecord() must decode to. Bytes 8 and 9 hold the port low byte first: 50 C3 is
// 0xC350, 50000. The record holds only the last four MAC bytes, so the leading 00-90 comes from
// the decoder.
const QString kExampleText =
    u"Operation Mode: TCP Server\r\nPort Number:50000\r\nLocalIP:192.168.0.18\r\n"
    u"Remote IP:192.168.0.88\r\nGateway:192.168.0.1\r\nSubnet:255.255.255.0\r\n"
    u"MAC: 00-90-01-0A-FF-10\r\nDHCP Disable\r\nPPP0E Disable\r\n"_s;

// Selected, "Connect" clicked (caption "CONFIG"), "Read Config" clicked.
void readConfig(ConfigWindow& f) {
    // The row has to be selected before the clicks, because the request takes its MAC from it.
    f.selectDevice(kIp, kMac);
    f.click(u"peizhi"_s);
    f.click(u"Command9"_s);
}

} // namespace

// Every test builds its own ConfigWindow, so no list, socket or timer state passes between them.
// Time moves only through net.clock.
class ConfigReadTest : public QObject {
    Q_OBJECT
private slots:
    void showsTheRecord_data();
    void showsTheRecord();
    void timesOutAfterFiftySeconds();
    void refusesWithoutAddressableDevice_data();
    void refusesWithoutAddressableDevice();
    void saysWhenTheReplyIsTooShort();
    void takesNoSearchReplyForTheAnswer_data();
    void takesNoSearchReplyForTheAnswer();
};

void ConfigReadTest::showsTheRecord_data() {
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("afterMs");
    QTest::newRow("example record") << exampleRecord() << 1000;
    QTest::newRow("after 40 s") << exampleRecord() << 40000;
    // A pair 20 00 ahead of the record has to be stripped before decoding. Left in, it would shift
    // every field by two bytes and the port would be read from zeros.
    QTest::newRow("leading 20 00") << "2000"_ba + exampleRecord() << 1000;
    QTest::newRow("blank pairs at both ends, odd byte")
        << "20002000"_ba + exampleRecord() + "200020"_ba << 1000;
}

void ConfigReadTest::showsTheRecord() {
    QFETCH(QByteArray, reply);
    QFETCH(int, afterMs);
    ConfigWindow f;
    readConfig(f);

    QCOMPARE(f.sentHex(), QList<QByteArray>{kReadRequest});
    // The request is broadcast, not sent to the selected IP; the MAC bytes inside it pick the
    // module.
    QCOMPARE(f.net.udp->sent[0].host, u"127.255.255.255"_s);
    QCOMPARE(f.net.udp->sent[0].port, quint16(41000));
    QCOMPARE(f.controls().frame(u"Frame1"_s).title(), u"Message"_s);

    // The reply is handled 100 ms after it arrives, hence the steps of 99 and 1 below. With
    // afterMs 1000 the request has gone out twice, at the click and at 1 s; with 40000 it has gone
    // out 41 times.
    f.net.clock.advance(afterMs);
    f.moduleSays(reply);
    f.net.clock.advance(99);
    QCOMPARE(f.controls().label(u"message"_s).text(), QString());
    f.net.clock.advance(1);
    QCOMPARE(f.controls().label(u"message"_s).text(), kExampleText);
    QCOMPARE(f.engines().parts().read.configText(), kExampleText);
    QVERIFY(!f.engines().parts().read.awaitingRecord());

    // Until the record came the request went out again every second.
    QCOMPARE(f.sentHex(), QList<QByteArray>(1 + afterMs / 1000, kReadRequest));
    f.net.clock.advance(60000); // the record ended the wait: no time-out follows
    QVERIFY(f.notices.messages.isEmpty());
    QCOMPARE(f.sentHex().size(), 1 + afterMs / 1000);
}

void ConfigReadTest::timesOutAfterFiftySeconds() {
    ConfigWindow f;
    readConfig(f);
    // Counted after the clicks, so that a close they caused is not taken for the one at the
    // time-out.
    const int closesBefore = f.net.tcp->closeCount;

    f.net.clock.advance(49999);
    QVERIFY(f.notices.messages.isEmpty());
    f.net.clock.advance(1);
    QCOMPARE(f.notices.messages, (QList<RecordedMessage>{{u"通信错误！"_s, u"提示"_s}}));
    QCOMPARE(f.caption(u"peizhi"_s), u"Connect"_s);
    QVERIFY(f.net.tcp->closeCount > closesBefore);
    QVERIFY(!f.engines().parts().read.awaitingRecord()); // the wait is over

    f.net.clock.advance(100000); // the timer stays stopped
    QCOMPARE(f.notices.messages.size(), 1);
}

void ConfigReadTest::refusesWithoutAddressableDevice_data() {
    QTest::addColumn<QString>("macText");
    QTest::addColumn<bool>("deselect");
    QTest::newRow("no row selected") << kMac << true;
    // Lower-case hex digits are enough to make the text unusable as a MAC.
    QTest::newRow("not a MacText") << u"0a-1b-2c-3d-4e-5f"_s << false;
    // An empty text stands for removing the ListMAC row, which leaves ListIP one row longer.
    QTest::newRow("no MAC row") << QString() << false;
}

void ConfigReadTest::refusesWithoutAddressableDevice() {
    QFETCH(QString, macText);
    QFETCH(bool, deselect);
    ConfigWindow f;
    f.selectDevice(kIp, kMac);
    // Connecting happens while the device is still valid, so the refusal below comes from "Read
    // Config" itself.
    f.click(u"peizhi"_s);
    QListWidget& macs = f.controls().list(u"ListMAC"_s);
    // clearSelection() leaves the current row as it was, so this case holds only if the selection
    // is what gets checked. takeItem() hands the item to the caller, hence the delete.
    if (deselect)
        f.controls().list(u"ListIP"_s).clearSelection();
    else if (macText.isEmpty())
        delete macs.takeItem(0);
    else
        macs.item(0)->setText(macText);

    f.click(u"Command9"_s);
    QCOMPARE(
        f.notices.messages,
        (QList<RecordedMessage>{
            {u"IP has been modified or not connected，Please new operation！"_s, u"Warning"_s}}));
    QVERIFY(f.net.udp->sent.isEmpty());
    QCOMPARE(f.controls().frame(u"Frame1"_s).title(), u"Message"_s);
    QVERIFY(!f.engines().parts().read.awaitingRecord()); // nothing went out to wait for
    QVERIFY(!f.engines().parts().timerIP().isActive());
}

void ConfigReadTest::saysWhenTheReplyIsTooShort() {
    ConfigWindow f;
    readConfig(f);
    // Two bytes that are no blank pair: they end the wait as a record would, but the complaint
    // goes to the label and no box opens.
    f.moduleSays("0401"_ba);
    f.net.clock.advance(100);
    QCOMPARE(f.controls().label(u"message"_s).text(),
             u"The reply is too short to be a configuration record: 2 bytes, a record has 255."_s);
    QVERIFY(!f.engines().parts().read.awaitingRecord());
    QVERIFY(f.notices.messages.isEmpty());
}

void ConfigReadTest::takesNoSearchReplyForTheAnswer_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("waitMs");
    // The waits differ by request: reading gives up after 50 s, the first step of a write within 2
    // s.
    QTest::newRow("Read Config") << u"Command9"_s << 50000;
    QTest::newRow("CONFIG, first step") << u"peizhi"_s << 2000;
}

// The last discovery reply is still in the receive buffer when the module
// then leaves a request unanswered: that is no answer all the same.
void ConfigReadTest::takesNoSearchReplyForTheAnswer() {
    QFETCH(QString, button);
    QFETCH(int, waitMs);
    ConfigWindow f;
    f.setChecked(u"Check3"_s, true);
    f.click(u"Commands"_s);
    // The reply carries kMac after 00 01 and comes from kIp; it fills row 0 of the lists, so
    // selectDevice() is not needed here.
    f.moduleSays("00010A1B2C3D4E5F"_ba, kIp);
    // Discovery has to be over before the request goes out, so that only the leftover buffer could
    // pass for an answer.
    f.net.clock.advance(1500);
    QVERIFY(!f.engines().parts().search.discoveryOpen());
    f.controls().list(u"ListIP"_s).setCurrentRow(0);
    f.click(u"peizhi"_s);
    QCOMPARE(f.caption(u"peizhi"_s), u"CONFIG"_s);

    // In the "peizhi" row this is the second click on the same button, which now reads "CONFIG"
    // and starts the write.
    f.click(button);
    QCOMPARE(f.sentHex().size(), 5); // the search's four requests, then this one
    f.net.clock.advance(waitMs);
    QCOMPARE(f.notices.messages, (QList<RecordedMessage>{{u"通信错误！"_s, u"提示"_s}}));
    QCOMPARE(f.caption(u"peizhi"_s), u"Connect"_s);
}

// The Q_OBJECT class is defined in this .cpp, so its moc output has to be included here, after the
// class.
QTEST_MAIN(ConfigReadTest)
#include "config_read_test.moc"
