// reader-module-cli write against emulated modules as a real site treats
// them: lost datagrams, a restart after Save, a refusal that an
// acknowledgement follows, cards on the configuration link, the wrong module
// at an address and an item an earlier write left unsaved, all while stray
// datagrams flood the PC's port. A PASS must mean the module holds the values.
#include "cli_run.h"
#include "sim_process.h"

using namespace Qt::StringLiterals;
using namespace rmt::test;

class CliSiteTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void writesVerifyDespiteTheSite_data();
    void writesVerifyDespiteTheSite();
    void tcpWriteGoesOnlyToTheModuleMeant();
    void earlierUnsavedItemFailsALaterWrite();

private:
    QStringList search() const { return loopbackSearch(m_udpPort); }
    SimModuleState module(int k) { return m_sim.state().value(k - 1); }
    SimProcess m_sim;
    quint16 m_udpPort = 0;
    quint16 m_tcpPort = 0;
};

// Module 1 loses 30 % of what comes to it and 10 % of what it sends; 2
// restarts for 1.6 s after Save; 3 refuses the port before it takes it; 4
// pushes a card behind every configuration answer on TCP; 5 never answers
// the gateway item. 200 stray datagrams a second come from another address.
void CliSiteTest::initTestCase() {
    m_udpPort = freePort();
    m_tcpPort = freePort();
    m_sim.dropErrorOutput();
    QVERIFY2(m_sim.start({u"--modules"_s, u"5"_s, u"--udp-port"_s, QString::number(m_udpPort),
                          u"--tcp-port"_s, QString::number(m_tcpPort), u"--fault"_s,
                          u"drop-in=30@1"_s, u"--fault"_s, u"drop-out=10@1"_s, u"--fault"_s,
                          u"restart=1600@2"_s, u"--fault"_s, u"refuse-then-ack=300:port@3"_s,
                          u"--fault"_s, u"card-after=19:config@4"_s, u"--fault"_s,
                          u"no-answer:gateway@5"_s, u"--fault"_s, u"junk=200"_s}),
             qPrintable(m_sim.error()));
}

void CliSiteTest::cleanupTestCase() {
    m_sim.stop();
}

void CliSiteTest::writesVerifyDespiteTheSite_data() {
    QTest::addColumn<int>("module");
    QTest::addColumn<int>("runs");
    QTest::addColumn<bool>("overTcp");
    QTest::newRow("lost datagrams") << 1 << 3 << false;
    QTest::newRow("restart after Save") << 2 << 1 << false;
    QTest::newRow("refusal, then the acknowledgement") << 3 << 1 << false;
    QTest::newRow("cards on the TCP link") << 4 << 1 << true;
}

void CliSiteTest::writesVerifyDespiteTheSite() {
    QFETCH(int, module);
    QFETCH(int, runs);
    QFETCH(bool, overTcp);
    const QString ip = u"127.0.0.%1"_s.arg(module + 1);
    for (int run = 1; run <= runs; ++run) {
        const QString port = QString::number(4000 + 10 * module + run);
        const QString gateway = u"127.0.0.%1"_s.arg(100 + run);
        QStringList arguments{u"write"_s,     macOf(module), u"--ip"_s,      ip,
                              u"--mask"_s,    u"255.0.0.0"_s, u"--gateway"_s, gateway,
                              u"--port"_s,    port,           u"--json"_s};
        if (overTcp)
            arguments << u"--tcp"_s << ip << u"--reader-port"_s << QString::number(m_tcpPort);
        const CliResult result = runCli(arguments + search(), 90000);
        QVERIFY2(result.exitCode == 0, (result.out + result.err).constData());
        QCOMPARE(result.objects().value(0).value(u"result"_s).toString(), u"PASS"_s);
        const SimModuleState state = this->module(module);
        QCOMPARE(state.stored[u"port"_s], port);
        QCOMPARE(state.stored[u"gateway"_s], gateway);
        QCOMPARE(state.stored[u"mask"_s], u"255.0.0.0"_s);
    }
}

// --tcp leads to whatever module listens at that address: nothing is
// written when it is not the module named.
void CliSiteTest::tcpWriteGoesOnlyToTheModuleMeant() {
    const QString before = module(3).stored[u"port"_s];
    const CliResult result =
        runCli(QStringList{u"write"_s, macOf(1), u"--tcp"_s, u"127.0.0.4"_s, u"--reader-port"_s,
                           QString::number(m_tcpPort), u"--port"_s, u"4999"_s} +
               search());
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.out.contains("the module at 127.0.0.4 is 00-90-A0-00-00-03, not " +
                                 macOf(1).toUtf8() + "; nothing was written"),
             result.out.constData());
    QCOMPARE(module(3).stored[u"port"_s], before);
    QCOMPARE(module(3).pending[u"port"_s], before);
}

// A write that fails leaves items pending in the module; the next write's
// Save stores them too, and its read-back says so instead of a PASS.
void CliSiteTest::earlierUnsavedItemFailsALaterWrite() {
    const CliResult failed =
        runCli(QStringList{u"write"_s, macOf(5), u"--ip"_s, u"127.0.0.99"_s, u"--gateway"_s,
                           u"127.0.0.1"_s} +
               search(), 90000);
    QCOMPARE(failed.exitCode, 1);
    QVERIFY2(failed.out.contains("no acknowledgement of gateway"), failed.out.constData());
    QCOMPARE(module(5).pending[u"local"_s], u"127.0.0.99"_s);

    const CliResult later =
        runCli(QStringList{u"write"_s, macOf(5), u"--port"_s, u"4005"_s} + search(), 90000);
    QCOMPARE(later.exitCode, 1);
    QVERIFY2(later.out.contains("the module also changed local IP: 127.0.0.6 \u2192 127.0.0.99 "
                                "(an earlier unsaved item)"),
             later.out.constData());
    QCOMPARE(module(5).stored[u"port"_s], u"4005"_s);
}

QTEST_GUILESS_MAIN(CliSiteTest)
#include "cli_site_test.moc"
