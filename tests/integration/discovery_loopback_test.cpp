// Discovery on real sockets: the window searches the loopback broadcast and
// emulated modules on 127.0.0.2..4 answer; choosing one connects to it.
#include "search_buttons.h"
#include "app/form1.h"
#include "free_port.h"
#include "net/qt_net.h"
#include "recording_notices.h"
#include "sim_process.h"

#include <QTest>
#include <QUdpSocket>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;
using rmt::test::freePort;
using rmt::test::RecordedMessage;
using rmt::test::SimProcess;

namespace {

using Row = QPair<QString, QString>;

const QList<Row> kModules{{u"127.0.0.2"_s, u"00-90-A0-00-00-01"_s},
                          {u"127.0.0.3"_s, u"00-90-A0-00-00-02"_s},
                          {u"127.0.0.4"_s, u"00-90-A0-00-00-03"_s}};

} // namespace

class DiscoveryLoopbackTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        m_settings.broadcastAddress = u"127.255.255.255"_s;
        m_settings.discoveryPort = freePort();
        m_settings.localPort = freePort();
        m_settings.readerPort = freePort();
        m_settings.localAddress = u"127.0.0.1"_s;
        m_sim = std::make_unique<SimProcess>();
        QVERIFY2(m_sim->start({u"--modules"_s, u"3"_s, u"--udp-port"_s,
                               QString::number(m_settings.discoveryPort), u"--tcp-port"_s,
                               QString::number(m_settings.readerPort)}),
                 qPrintable(m_sim->error()));
        m_notices.messages.clear();
        m_window = std::make_unique<rmt::Form1>(m_net, m_notices, m_settings);
    }
    void cleanup() {
        m_window.reset();
        m_sim.reset();
    }

    void everyModuleListed_data() {
        rmt::test::addSearchButtonRows();
    }
    void everyModuleListed() {
        QFETCH(QString, button);
        QFETCH(QList<RecordedMessage>, boxes);
        search(button);
        QList<Row> listed = rows();
        std::sort(listed.begin(), listed.end()); // rows stand in arrival order
        QCOMPARE(listed, kModules);
        QCOMPARE(m_notices.messages, boxes);
    }

    void readerContextSelectionConnects() {
        search(u"Command16"_s);
        const QList<Row> listed = rows();
        const auto chosen = std::find(listed.begin(), listed.end(), kModules[1]);
        QVERIFY(chosen != listed.end());
        m_window->controls().list(u"ListMAC"_s).setCurrentRow(int(chosen - listed.begin()));

        QTRY_VERIFY_WITH_TIMEOUT(m_window->engines().winsock1().isConnected(), 5000);
        const QList<rmt::test::SimModuleState> modules = m_sim->state();
        QCOMPARE(modules.size(), 3);
        QCOMPARE(modules[0].module.value(u"connections"_s), u"0"_s);
        QCOMPARE(modules[1].module.value(u"connections"_s), u"1"_s);
        QCOMPARE(modules[2].module.value(u"connections"_s), u"0"_s);
    }

    void heldLocalPortStartsNothing() {
        auto holder = std::make_unique<QUdpSocket>();
        QVERIFY(holder->bind(QHostAddress::AnyIPv4, m_settings.localPort));
        m_window->controls().button(u"Command16"_s).click();
        QCOMPARE(m_notices.messages.size(), 1);
        QVERIFY(m_notices.messages[0].text.contains(QString::number(m_settings.localPort)));
        QVERIFY(!m_window->engines().search.discoveryOpen());

        holder.reset();
        m_notices.messages.clear();
        search(u"Command16"_s);
        QCOMPARE(rows().size(), kModules.size());
    }

private:
    void search(const QString& button) {
        rmt::Controls& c = m_window->controls();
        if (button == u"Commands"_s)
            c.check(u"Check3"_s).click();
        c.button(button).click();
        QVERIFY(m_window->engines().search.discoveryOpen());
        QTRY_VERIFY_WITH_TIMEOUT(!m_window->engines().search.discoveryOpen(), 5000);
    }

    QList<Row> rows() {
        QListWidget& ips = m_window->controls().list(u"ListIP"_s);
        QListWidget& macs = m_window->controls().list(u"ListMAC"_s);
        QList<Row> out;
        for (int i = 0; i < ips.count(); ++i)
            out.append({ips.item(i)->text(), i < macs.count() ? macs.item(i)->text() : QString()});
        return out;
    }

    rmt::NetSettings m_settings;
    rmt::QtNetServices m_net{u"127.0.0.1"_s};
    rmt::test::RecordingNotices m_notices;
    std::unique_ptr<SimProcess> m_sim;
    std::unique_ptr<rmt::Form1> m_window;
};

QTEST_MAIN(DiscoveryLoopbackTest)
#include "discovery_loopback_test.moc"
