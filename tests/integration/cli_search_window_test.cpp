// The command line's search window against the emulator: the answers that
// repeat a listed row do not hold it open, so a module that first answers
// after the window's 1.5 s, while the others answer the later requests, is
// not waited for; the window's own rule would list it.
#include "cli_run.h"
#include "sim_process.h"

#include <QJsonObject>

using namespace Qt::StringLiterals;
using namespace rmt::test;

class CliSearchWindowTest : public QObject {
    Q_OBJECT
private slots:
    // Modules 1 and 2 answer each request at once; module 3 answers each
    // 1.9 s late. The prompt answers to the request at 1.2 s would hold the
    // window open to 2.2 s under the main window's rule; here only new rows
    // move the end, which stays at 1.5 s: 0.4 s before module 3's first
    // answer.
    void repeatsDoNotHoldTheWindowOpen() {
        SimProcess sim;
        sim.dropErrorOutput();
        const quint16 udpPort = freePort();
        QVERIFY2(sim.start({u"--modules"_s, u"3"_s, u"--udp-port"_s, QString::number(udpPort),
                            u"--tcp-port"_s, QString::number(freePort()), u"--fault"_s,
                            u"late=1900:discovery@3"_s}),
                 qPrintable(sim.error()));
        const CliResult run =
            runCli(QStringList{u"discover"_s, u"--json"_s} + loopbackSearch(udpPort));
        QCOMPARE(run.exitCode, 0);
        QStringList listed;
        for (const QJsonObject& found : run.objects())
            listed << found[u"mac"_s].toString();
        QCOMPARE(listed, (QStringList{macOf(1), macOf(2)}));
        sim.stop();
    }
};

QTEST_GUILESS_MAIN(CliSearchWindowTest)
#include "cli_search_window_test.moc"
