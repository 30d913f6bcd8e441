// The window searching on several adapters: the "Search on" choice, the
// discovery window and its texts exactly as with one address, one row per
// module with "seen via" in its tooltip, and "Why no devices?".
#include "engines/engine_parts.h"
#include "window_fixture.h"

#include <QTest>

using namespace Qt::StringLiterals;
using rmt::Adapter;
using rmt::test::RecordedMessage;
using rmt::test::testSettings;
using rmt::test::WindowFixture;

namespace {

const QString kFound = u"Please select need operation of the equipment IP, and then to control"_s;
const QString kNoneFound = u"Find no control network equipment, please new operation！"_s;
const QString kChoose = u"Please first choose device IP, configuration"_s;

const Adapter kEth1{u"eth1"_s, 2, u"10.1.2.3"_s, 24, u"10.1.2.255"_s};
const Adapter kEth2{u"eth2"_s, 3, u"10.2.0.1"_s, 16, u"10.2.255.255"_s};
const Adapter kLo{u"lo"_s, 1, u"127.0.0.1"_s, 8, {}, true, true};
const Adapter kDown{u"eth3"_s, 4, u"10.3.0.1"_s, 24, u"10.3.0.255"_s, false};

// The window of a program started without --broadcast, on a PC with two
// adapters up, one down and loopback.
struct AdapterWindow : WindowFixture {
    explicit AdapterWindow(bool everyAdapter = true) {
        window.reset();
        net.adapterList = {kLo, kEth1, kDown, kEth2};
        rmt::NetSettings settings = testSettings();
        settings.everyAdapter = everyAdapter;
        window = std::make_unique<rmt::Form1>(net, notices, settings);
    }
    QStringList choices() {
        QStringList out;
        QComboBox& on = controls().combo(u"SearchOn"_s);
        for (int i = 0; i < on.count(); ++i)
            out << on.itemText(i);
        return out;
    }
    QStringList sentTo() const {
        QStringList to;
        for (const rmt::test::SentDatagram& d : net.udp->sent)
            to << u"%1 if%2"_s.arg(d.host).arg(d.interfaceIndex);
        return to;
    }
    void start(const QString& button) {
        if (button == u"Commands"_s)
            setChecked(u"Check3"_s, true);
        click(button);
    }
};

QStringList rows(WindowFixture& f, const QString& list, int role = Qt::DisplayRole) {
    QStringList out;
    QListWidget& w = f.controls().list(list);
    for (int i = 0; i < w.count(); ++i)
        out << w.item(i)->data(role).toString();
    return out;
}

void addButtonRows() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("searching"); // txtReceive while the window is open
    QTest::addColumn<QString>("label");     // the message label after a reply
    QTest::addColumn<QList<RecordedMessage>>("found");
    QTest::addColumn<QList<RecordedMessage>>("none");
    QTest::newRow("Search Device") << u"Command16"_s << QString() << QString()
                                   << QList<RecordedMessage>{{kFound, u"warning"_s}}
                                   << QList<RecordedMessage>{{kNoneFound, u"warning"_s}};
    QTest::newRow("SCAN") << u"Commands"_s << u"Searching IP......"_s << kChoose
                          << QList<RecordedMessage>{} << QList<RecordedMessage>{};
}

} // namespace

class AdapterSearchWindowTest : public QObject {
    Q_OBJECT
private slots:
    // Without --broadcast: "all adapters" and each adapter up, all chosen, and
    // the remembered address offered last; with one address (the tests' own):
    // that address is offered and chosen.
    // One adapter chosen, the search goes through it alone.
    void searchOnChoices() {
        AdapterWindow every;
        QCOMPARE(every.choices(), (QStringList{u"all adapters"_s, u"eth1 (10.1.2.3/24)"_s,
                                               u"eth2 (10.2.0.1/16)"_s, u"127.255.255.255"_s}));
        QCOMPARE(every.controls().combo(u"SearchOn"_s).currentIndex(), 0);
        QCOMPARE(every.controls().combo(u"SearchOn"_s).accessibleName(), u"Search on"_s);
        every.controls().combo(u"SearchOn"_s).setCurrentIndex(2);
        every.click(u"Command16"_s);
        QCOMPARE(every.sentTo(), (QStringList{u"10.2.255.255 if3"_s, u"255.255.255.255 if3"_s}));

        AdapterWindow single(false);
        QCOMPARE(single.choices(), (QStringList{u"all adapters"_s, u"eth1 (10.1.2.3/24)"_s,
                                                u"eth2 (10.2.0.1/16)"_s, u"127.255.255.255"_s}));
        QCOMPARE(single.controls().combo(u"SearchOn"_s).currentIndex(), 3);
        single.click(u"Command16"_s);
        QCOMPARE(single.sentTo(), QStringList{u"127.255.255.255 if0"_s});
    }

    // The window, its times and its texts are those of a search on one
    // address; a module answering on both adapters is one row, and the row
    // says where it was seen.
    void windowUnchangedOnSeveralAdapters_data() { addButtonRows(); }
    void windowUnchangedOnSeveralAdapters() {
        QFETCH(QString, button);
        QFETCH(QString, searching);
        QFETCH(QString, label);
        QFETCH(QList<RecordedMessage>, found);
        AdapterWindow f;
        f.start(button);
        QCOMPARE(f.sentTo(), (QStringList{u"10.1.2.255 if2"_s, u"255.255.255.255 if2"_s,
                                          u"10.2.255.255 if3"_s, u"255.255.255.255 if3"_s}));
        if (!searching.isEmpty())
            QCOMPARE(f.controls().statusBox(u"txtReceive"_s).text(), searching);
        QVERIFY(f.form().scanstatus.isVisible() == (button == u"Command16"_s));

        f.net.clock.advance(200);
        QVERIFY(f.net.udp->deliverVia(QByteArray::fromHex("00010A1B2C3D4E5F"), u"10.2.0.7"_s, 3));
        QVERIFY(
            f.net.udp->deliverVia(QByteArray::fromHex("0001000000000201"), u"192.168.1.100"_s, 3));
        f.net.clock.advance(600);
        QVERIFY(f.net.udp->deliverVia(QByteArray::fromHex("00010A1B2C3D4E5F"), u"10.2.0.7"_s, 2));
        QVERIFY(!f.controls().button(u"Command16"_s).isEnabled());
        if (!label.isEmpty())
            QCOMPARE(f.controls().label(u"message"_s).text(), label);
        f.net.clock.advance(999);
        QVERIFY(f.engines().parts().search.discoveryOpen());
        QVERIFY(f.notices.messages.isEmpty());
        f.net.clock.advance(1);
        QVERIFY(!f.engines().parts().search.discoveryOpen());
        QVERIFY(!f.net.udp->isBound());
        QVERIFY(!f.form().scanstatus.isVisible());
        QCOMPARE(f.controls().statusBox(u"txtReceive"_s).text(), u"search completed......"_s);
        QCOMPARE(f.notices.messages, found);

        QCOMPARE(rows(f, u"ListIP"_s), (QStringList{u"10.2.0.7"_s, u"192.168.1.100"_s}));
        QCOMPARE(rows(f, u"ListMAC"_s),
                 (QStringList{u"5F-0A-1B-2C-3D-4E"_s, u"01-00-00-00-00-02"_s}));
        const QStringList tips{u"seen via eth2 (10.2.0.1/16)"_s,
                               u"seen via eth2 (10.2.0.1/16); other network: configure by MAC"_s};
        QCOMPARE(rows(f, u"ListIP"_s, Qt::ToolTipRole), tips);
        QCOMPARE(rows(f, u"ListMAC"_s, Qt::ToolTipRole), tips);
        QVERIFY(!f.controls().list(u"ListIP"_s).item(0)->font().italic());
        QVERIFY(f.controls().list(u"ListIP"_s).item(1)->font().italic());
        QVERIFY(!f.controls().button(u"NoDevicesWhy"_s).isEnabled());
    }

    // A window that ends empty shows the boxes as always and arms "Why no
    // devices?", which tells what was tried and seen; so does a held port.
    void whyNoDevices_data() { addButtonRows(); }
    void whyNoDevices() {
        QFETCH(QString, button);
        QFETCH(QList<RecordedMessage>, none);
        AdapterWindow f;
        QPushButton& why = f.controls().button(u"NoDevicesWhy"_s);
        QCOMPARE(why.text(), u"Why no devices?"_s);
        QVERIFY(!why.isEnabled());
        f.start(button);
        QVERIFY(f.net.udp->deliverVia(QByteArray(7, 'x'), u"10.1.2.66"_s, 2));
        f.net.clock.advance(1500);
        QCOMPARE(f.controls().statusBox(u"txtReceive"_s).text(), u"search completed......"_s);
        QCOMPARE(f.notices.messages, none);
        QVERIFY(why.isEnabled());
        f.click(u"NoDevicesWhy"_s);
        QCOMPARE(f.notices.messages.size(), none.size() + 1);
        const RecordedMessage told = f.notices.messages.last();
        QCOMPARE(told.title, u"notes"_s);
        QVERIFY2(told.text.contains(u"Searched on eth1 (10.1.2.3/24), broadcast 10.1.2.255."_s),
                 qPrintable(told.text));
        QVERIFY(told.text.contains(
            u"1 datagrams came in that were no reply: 7 bytes from 10.1.2.66."_s));
        QVERIFY(told.text.contains(u"1. Replies arrived but were malformed"_s));

        f.net.udp->failBind = true;
        f.click(button);
        QVERIFY(why.isEnabled());
        f.click(u"NoDevicesWhy"_s);
        QVERIFY2(f.notices.messages.last().text.contains(
                     u"1. UDP port 61001 is held by another program: close it and search again."_s),
                 qPrintable(f.notices.messages.last().text));

        f.net.udp->failBind = false;
        f.click(button);
        QVERIFY(!why.isEnabled()); // a new search hides the old answer
    }
};

QTEST_MAIN(AdapterSearchWindowTest)
#include "adapter_search_window_test.moc"
