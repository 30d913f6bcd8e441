// Discovery on real sockets: the window searches the loopback broadcast and
// emulated modules on 127.0.0.2..4 answer; choosing one connects to it. The
// command line's search ends at its longest wait under a stream of strays.
#include "cli_run.h"
#include "engines/engine_parts.h"
#include "loopback_window.h"
#include "search_buttons.h"

#include <QElapsedTimer>
#include <QJsonObject>
#include <QTest>
#include <QUdpSocket>

#include <algorithm>
#include <memory>

using namespace rmt::test;

namespace {

// The three modules as "ip mac" rows.
const QStringList kModules{u"127.0.0.2 00-90-A0-00-00-01"_s, u"127.0.0.3 00-90-A0-00-00-02"_s,
                           u"127.0.0.4 00-90-A0-00-00-03"_s};

} // namespace

class DiscoveryLoopbackTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        m_w = std::make_unique<LoopbackWindow>();
        QVERIFY2(m_w->serve(3), qPrintable(m_w->emulator->error()));
    }
    void cleanup() { m_w.reset(); }

    void everyModuleListed_data() { addSearchButtonRows(); }
    void everyModuleListed() {
        QFETCH(QString, button);
        QFETCH(QList<RecordedMessage>, boxes);
        QVERIFY(m_w->search(button));
        QStringList listed = m_w->rows();
        listed.sort(); // rows stand in arrival order
        QCOMPARE(listed, kModules);
        QCOMPARE(m_w->notices.messages, boxes);
    }

    void readerContextSelectionConnects() {
        QVERIFY(m_w->search(u"Command16"_s));
        const qsizetype chosen = m_w->rows().indexOf(kModules[1]);
        QVERIFY(chosen >= 0);
        m_w->c().list(u"ListMAC"_s).setCurrentRow(int(chosen));

        QTRY_VERIFY_WITH_TIMEOUT(m_w->engines().parts().winsock1().isConnected(), 5000);
        const QList<SimModuleState> modules = m_w->emulator->state();
        QCOMPARE(modules.size(), 3);
        QCOMPARE(modules[0].module.value(u"connections"_s), u"0"_s);
        QCOMPARE(modules[1].module.value(u"connections"_s), u"1"_s);
        QCOMPARE(modules[2].module.value(u"connections"_s), u"0"_s);
    }

    void heldLocalPortStartsNothing() {
        auto holder = std::make_unique<QUdpSocket>();
        QVERIFY(holder->bind(QHostAddress::AnyIPv4, m_w->settings.localPort));
        QVERIFY(m_w->click(u"Command16"_s));
        QCOMPARE(m_w->notices.messages.size(), 1);
        QVERIFY(m_w->notices.messages[0].text.contains(QString::number(m_w->settings.localPort)));
        QVERIFY(!m_w->engines().parts().search.discoveryOpen());

        holder.reset();
        m_w->notices.messages.clear();
        QVERIFY(m_w->search(u"Command16"_s));
        QCOMPARE(m_w->rows().size(), kModules.size());
    }

    // strays=200 from 127.0.0.5 would hold the search open for as long as
    // they came: discover ends 5 s after its request and lists the modules
    // beside the strays, on the module's own times.
    void commandLineEndsUnderAStreamOfStrays() {
        QVERIFY2(m_w->serveWith({u"--modules"_s, u"3"_s, u"--fault"_s, u"strays=200"_s}),
                 qPrintable(m_w->emulator->error()));
        QElapsedTimer clock;
        clock.start();
        const CliResult run = runCli(QStringList{u"discover"_s, u"--json"_s} +
                                         loopbackSearch(m_w->settings.discoveryPort),
                                     60000);
        const qint64 took = clock.elapsed();
        QCOMPARE(run.exitCode, 0);
        // The strays never stop: discover held open by them would not end at
        // all. The bound leaves room for a slow (sanitizer) build.
        QVERIFY2(took >= 5000 && took < 40000, qPrintable(QString::number(took)));
        QStringList listed;
        int strays = 0;
        for (const QJsonObject& row : run.objects()) {
            const QString ip = row[u"ip"_s].toString();
            if (ip == u"127.0.0.5"_s)
                ++strays;
            else
                listed << ip + u' ' + row[u"mac"_s].toString();
        }
        listed.sort();
        QCOMPARE(listed, kModules);
        QVERIFY2(strays > 500, qPrintable(QString::number(strays)));
    }

private:
    std::unique_ptr<LoopbackWindow> m_w;
};

QTEST_MAIN(DiscoveryLoopbackTest)
#include "discovery_loopback_test.moc"
