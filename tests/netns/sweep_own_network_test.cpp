// The sweep of the PC's own network, for real: the PC and two modules each in
// a network namespace of their own, joined by one bridge. Root only.
#include "app/window/form1.h"
#include "controls_by_name.h"
#include "list_rows.h"
#include "net/qt_net.h"
#include "netns_lab.h"
#include "recording_notices.h"
#include "server/module_server.h"
#include "server/netns.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using rmt::test::listRows;
using rmt::test::NetnsLab;
using rmt::test::RecordedMessage;

namespace {

// Where the lab puts two modules 198 addresses apart: far apart in the pc's own /24.
constexpr int kStep = 198;
const QStringList kModuleAddresses{u"10.77.0.2"_s, u"10.77.0.200"_s};

} // namespace

class SweepOwnNetworkTest : public QObject {
    Q_OBJECT
private slots:
    void ownNetworkListsTheModulesOnIt() {
        if (!NetnsLab::canRun())
            QSKIP(NetnsLab::kNeeds);
        NetnsLab lab(NetnsLab::processTag(u"w"_s), int(kModuleAddresses.size()), kStep);
        QVERIFY2(lab.modules().size() == kModuleAddresses.size(), qPrintable(lab.error()));

        rmt::sim::ServerOptions options; // the real ports: nobody else lives here
        options.namespaces = {lab.modules()[0].ns, lab.modules()[1].ns};
        rmt::sim::ModuleServer modules(options);
        QString error;
        QVERIFY2(modules.start(&error), qPrintable(error));
        QSignalSpy frames(&modules, &rmt::sim::ModuleServer::frameSeen);

        rmt::sim::NetnsVisit pc(lab.pcNamespace());
        QVERIFY2(pc.entered(), qPrintable(pc.error()));
        // The own network is whatever this PC reports; only inside the test's
        // namespace is that the test network and not the machine's.
        QCOMPARE(rmt::firstLocalIpv4(), NetnsLab::pcAddress());

        rmt::NetSettings settings;
        settings.broadcastAddress = NetnsLab::broadcastAddress();
        rmt::QtNetServices services;
        rmt::test::RecordingNotices notices;
        rmt::Form1 window(services, notices, settings);
        QCOMPARE(window.state().localIpParts, NetnsLab::pcAddress().split(u'.'));
        rmt::test::Controls c(window);
        c.option(u"SweepOwnNet"_s).setChecked(true);
        c.text(u"SweepTime"_s).setText(u"20"_s);
        c.check(u"Check2"_s).click();
        c.check(u"Check3"_s).click();

        c.button(u"Commands"_s).click();
        QTRY_VERIFY_WITH_TIMEOUT(!notices.messages.isEmpty(), 60000);
        QCOMPARE(notices.messages, (QList<RecordedMessage>{{u"scan completed！"_s, u"warning"_s}}));
        QCOMPARE(listRows(c.list(u"ListIP"_s)), kModuleAddresses);
        QCOMPARE(listRows(c.list(u"ListMAC"_s)), (QStringList{QString(), QString()}));
        QTRY_COMPARE(modules.openConnections(0) + modules.openConnections(1), 0);
        QCOMPARE(frames.size(), 0);
    }
};

QTEST_MAIN(SweepOwnNetworkTest)
#include "sweep_own_network_test.moc"
