// The sweep of the PC's own network, for real: the PC and two modules each in
// a network namespace of their own, joined by one bridge. Root only.
#include "app/form1.h"
#include "net/qt_net.h"
#include "recording_notices.h"
#include "server/module_server.h"
#include "server/netns.h"

#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <unistd.h>

using namespace Qt::StringLiterals;
using rmt::test::RecordedMessage;

namespace {

const QString kPcAddress = u"10.213.7.1"_s;
const QString kModuleAddresses[] = {u"10.213.7.37"_s, u"10.213.7.200"_s};

bool ip(const QStringList& args) {
    return QProcess::execute(u"ip"_s, args) == 0;
}

// The namespaces of one run; removed again whatever happens to the test.
class TestNet {
public:
    TestNet() : m_prefix(u"rmtsw%1"_s.arg(::getpid())) {}
    ~TestNet() {
        for (const QString& ns : m_made)
            ip({u"netns"_s, u"del"_s, ns});
    }
    QString pc() const { return m_prefix + u"pc"_s; }
    QString module(int i) const { return m_prefix + u"m%1"_s.arg(i); }

    bool build() {
        const QString sw = m_prefix + u"sw"_s;
        if (!add(sw) || !ip({u"-n"_s, sw, u"link"_s, u"add"_s, u"br0"_s, u"type"_s, u"bridge"_s}) ||
            !ip({u"-n"_s, sw, u"link"_s, u"set"_s, u"br0"_s, u"up"_s}))
            return false;
        return attach(sw, 0, pc(), kPcAddress) && attach(sw, 1, module(1), kModuleAddresses[0]) &&
               attach(sw, 2, module(2), kModuleAddresses[1]);
    }

private:
    bool add(const QString& ns) {
        if (!ip({u"netns"_s, u"add"_s, ns}))
            return false;
        m_made.prepend(ns);
        return true;
    }
    bool attach(const QString& sw, int k, const QString& ns, const QString& address) {
        const QString port = u"p%1"_s.arg(k);
        return add(ns) &&
               ip({u"-n"_s, sw, u"link"_s, u"add"_s, port, u"type"_s, u"veth"_s, u"peer"_s,
                   u"name"_s, u"eth0"_s, u"netns"_s, ns}) &&
               ip({u"-n"_s, sw, u"link"_s, u"set"_s, port, u"master"_s, u"br0"_s, u"up"_s}) &&
               ip({u"-n"_s, ns, u"addr"_s, u"add"_s, address + u"/24"_s, u"dev"_s, u"eth0"_s}) &&
               ip({u"-n"_s, ns, u"link"_s, u"set"_s, u"eth0"_s, u"up"_s}) &&
               ip({u"-n"_s, ns, u"link"_s, u"set"_s, u"lo"_s, u"up"_s});
    }

    QString m_prefix;
    QStringList m_made;
};

QStringList rows(QListWidget& list) {
    QStringList out;
    for (int i = 0; i < list.count(); ++i)
        out << list.item(i)->text();
    return out;
}

} // namespace

class SweepOwnNetworkTest : public QObject {
    Q_OBJECT
private slots:
    void ownNetworkListsTheModulesOnIt() {
        if (::geteuid() != 0)
            QSKIP("needs root to make network namespaces");
        TestNet net;
        QVERIFY2(net.build(), "could not build the test network");

        rmt::sim::ServerOptions options; // the real ports: nobody else lives here
        options.namespaces = {net.module(1), net.module(2)};
        rmt::sim::ModuleServer modules(options);
        QString error;
        QVERIFY2(modules.start(&error), qPrintable(error));
        QSignalSpy frames(&modules, &rmt::sim::ModuleServer::frameSeen);

        rmt::sim::NetnsVisit pc(net.pc());
        QVERIFY2(pc.entered(), qPrintable(pc.error()));
        // The own network is whatever this PC reports; only inside the test's
        // namespace is that the test network and not the machine's.
        QCOMPARE(rmt::firstLocalIpv4(), kPcAddress);

        rmt::NetSettings settings;
        settings.broadcastAddress = u"10.213.7.255"_s;
        rmt::QtNetServices services;
        rmt::test::RecordingNotices notices;
        rmt::Form1 window(services, notices, settings);
        QCOMPARE(window.state().localIpParts, kPcAddress.split(u'.'));
        rmt::Controls& c = window.controls();
        c.option(u"SweepOwnNet"_s).setChecked(true);
        c.text(u"SweepTime"_s).setText(u"20"_s);
        c.check(u"Check2"_s).click();
        c.check(u"Check3"_s).click();

        c.button(u"Commands"_s).click();
        QTRY_VERIFY_WITH_TIMEOUT(!notices.messages.isEmpty(), 60000);
        QCOMPARE(notices.messages, (QList<RecordedMessage>{{u"scan completed！"_s, u"warning"_s}}));
        QCOMPARE(rows(c.list(u"ListIP"_s)),
                 (QStringList{kModuleAddresses[0], kModuleAddresses[1]}));
        QCOMPARE(rows(c.list(u"ListMAC"_s)), (QStringList{QString(), QString()}));
        QTRY_COMPARE(modules.openConnections(0) + modules.openConnections(1), 0);
        QCOMPARE(frames.size(), 0);
    }
};

QTEST_MAIN(SweepOwnNetworkTest)
#include "sweep_own_network_test.moc"
