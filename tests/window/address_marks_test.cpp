// Modules that answer the search from one address are marked in the device
// list, and the write's preview warns of a new IP another listed module has.
#include "app/widgets/control_names.h"
#include "config_fixture.h"
#include "model/module.h"

#include <QTest>

using namespace Qt::StringLiterals;
using rmt::test::ConfigWindow;
namespace control = rmt::control;

namespace {

const QString kMac1 = u"00-90-A0-00-00-01"_s, kMac2 = u"00-90-A0-00-00-02"_s,
              kMac3 = u"00-90-A0-00-00-03"_s;

// Modules answer a search for configuration ("ENABLE Operate" ticked, then
// "SCAN"): module k, its MAC 00-90-A0-00-00-0k, from each address given.
void searchFinds(ConfigWindow& f, const std::vector<std::pair<int, QString>>& modules) {
    f.setChecked(u"Check3"_s, true);
    f.click(u"Commands"_s);
    for (const auto& [k, ip] : modules) {
        const rmt::ByteFrame reply =
            rmt::sim::Module::discoveryReply(rmt::sim::numberedIdentity(k, {127, 0, 0, 2}).mac);
        f.net.udp->deliver(
            QByteArray(reinterpret_cast<const char*>(reply.data()), qsizetype(reply.size())), ip);
    }
    f.net.clock.advance(2000); // the discovery window ends
}

// Three modules: the second and the third from one address.
void searchFindsThree(ConfigWindow& f) {
    searchFinds(f, {{1, u"127.0.0.2"_s}, {2, u"127.0.0.3"_s}, {3, u"127.0.0.3"_s}});
}

} // namespace

class AddressMarksTest : public QObject {
    Q_OBJECT
private slots:
    void rowsSharingAnAddressAreMarked() {
        ConfigWindow f;
        searchFindsThree(f);
        for (const QString& list : {control::ListIP.toString(), control::ListMAC.toString()}) {
            QListWidget& rows = f.controls().list(list);
            QCOMPARE(rows.count(), 3);
            QVERIFY(!rows.item(0)->font().italic());
            QVERIFY(!rows.item(0)->toolTip().contains(u"same address"_s));
            QVERIFY(rows.item(1)->font().italic());
            QCOMPARE(rows.item(1)->toolTip(), u"same address as "_s + kMac3);
            QVERIFY(rows.item(2)->font().italic());
            QCOMPARE(rows.item(2)->toolTip(), u"same address as "_s + kMac2);
        }
    }

    // One MAC from two addresses is two modules: both rows are marked with the
    // other's address, and a row at a shared address carries both marks.
    void rowsSharingAMacAreMarked() {
        ConfigWindow f;
        searchFinds(
            f,
            {{1, u"127.0.0.2"_s}, {2, u"127.0.0.3"_s}, {1, u"127.0.0.50"_s}, {3, u"127.0.0.50"_s}});
        for (const QString& list : {control::ListIP.toString(), control::ListMAC.toString()}) {
            QListWidget& rows = f.controls().list(list);
            QCOMPARE(rows.count(), 4);
            QCOMPARE(rows.item(0)->toolTip(), u"same MAC as 127.0.0.50"_s);
            QVERIFY(rows.item(0)->font().italic());
            QVERIFY(!rows.item(1)->font().italic());
            QVERIFY(!rows.item(1)->toolTip().contains(u"same"_s));
            QCOMPARE(rows.item(2)->toolTip(), u"same MAC as 127.0.0.2\nsame address as "_s + kMac3);
            QCOMPARE(rows.item(3)->toolTip(), u"same address as "_s + kMac1);
        }
    }

    // Past ten, the others at an address are counted, not named: a row's mark
    // stays short however many modules share the address.
    void aLongMarkNamesTenAndCountsTheRest() {
        ConfigWindow f;
        std::vector<std::pair<int, QString>> modules;
        QStringList named;
        for (int k = 1; k <= 12; ++k) {
            modules.push_back({k, u"127.0.0.3"_s});
            if (k >= 2 && k <= 11)
                named << u"00-90-A0-00-00-"_s +
                             QString::number(k, 16).rightJustified(2, u'0').toUpper();
        }
        searchFinds(f, modules);
        QListWidget& rows = f.controls().list(control::ListIP);
        QCOMPARE(rows.count(), 12);
        QCOMPARE(rows.item(0)->toolTip(),
                 u"same address as "_s + named.join(u", "_s) + u" and 1 more"_s);
    }

    void previewWarnsOfATakenAddress_data() {
        QTest::addColumn<QString>("lastOctet");
        QTest::addColumn<QString>("warning");
        QTest::newRow("two others have it")
            << u"3"_s
            << u"warning: the new IP 127.0.0.3 is already the address of "_s + kMac2 + u", "_s +
                   kMac3;
        QTest::newRow("its own address") << u"2"_s << QString();
        QTest::newRow("a free address") << u"9"_s << QString();
    }
    void previewWarnsOfATakenAddress() {
        QFETCH(QString, lastOctet);
        QFETCH(QString, warning);
        ConfigWindow f;
        searchFindsThree(f);
        f.selectDevice(u"127.0.0.2"_s, kMac1);
        f.click(control::peizhi.toString()); // Connect: the caption reads CONFIG
        const QStringList address{u"127"_s, u"0"_s, u"0"_s, lastOctet};
        for (int i = 0; i < 4; ++i)
            f.controls().text(control::LocalIp[std::size_t(i)]).setText(address[i]);
        f.notices.answer = false;
        f.click(control::peizhi.toString());
        QCOMPARE(f.notices.questions.size(), 1);
        const QString preview = f.notices.questions[0].text;
        if (warning.isEmpty())
            QVERIFY2(!preview.contains(u"already the address"_s), qPrintable(preview));
        else
            QVERIFY2(preview.contains(warning + u'\n'), qPrintable(preview));
    }
};

QTEST_MAIN(AddressMarksTest)
#include "address_marks_test.moc"
