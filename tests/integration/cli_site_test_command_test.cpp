// reader-module-cli site-test against emulated readers on loopback: twenty
// readers found by the search, one silent, one dropping its connection,
// one answering relay 5 wrongly; the exit statuses, a MAC of the file that
// is absent, a refused option that sends nothing, and Ctrl+C.
#include "cli_run.h"
#include "sim_process.h"

#include <QElapsedTimer>
#include <QJsonObject>

#include <algorithm>
#include <csignal>

using namespace Qt::StringLiterals;
using namespace rmt::test;

namespace {

// The records of one reader, by its IP.
QList<QJsonObject> of(const QList<QJsonObject>& records, const QString& ip) {
    QList<QJsonObject> mine;
    for (const QJsonObject& record : records)
        if (record[u"ip"_s].toString() == ip)
            mine.append(record);
    // Keeps the order of the list it is given. No match gives an empty list, on which a caller's
    // value(0) yields an empty object, so a missing record fails a comparison instead of reading
    // out of range.
    return mine;
}

// Selects by the "event" field. Chained after of() it gives one reader's records of a kind; on the
// whole list it gives those of the run, such as the single summary.
QList<QJsonObject> events(const QList<QJsonObject>& records, const QString& event) {
    QList<QJsonObject> found;
    for (const QJsonObject& record : records)
        if (record[u"event"_s].toString() == event)
            found.append(record);
    return found;
}

} // namespace

// Both tests start their own emulator on free ports, run the program against it and judge it by
// its exit status and output. twentyReaders sorts one long run's records by address and holds each
// reader to its own fault; exitStatuses makes four runs in turn against the same two readers.
class CliSiteTestCommandTest : public QObject {
    Q_OBJECT
private slots:
    void twentyReaders() {
        const quint16 udp = freePort(), tcp = freePort();
        SimProcess sim;
        sim.dropErrorOutput();
        QVERIFY2(
            sim.start({u"--modules"_s, u"20"_s, u"--first-address"_s, u"127.0.0.100"_s,
                       u"--udp-port"_s, QString::number(udp), u"--tcp-port"_s, QString::number(tcp),
                       u"--card-every"_s, u"400"_s, u"--fault"_s, u"silent-tcp@3"_s, u"--fault"_s,
                       u"close-after=1@7"_s, u"--fault"_s, u"wrong-relay=5@12"_s}),
            qPrintable(sim.error()));
        const CliResult run =
            runCli(QStringList{u"site-test"_s, u"--relays"_s, u"--until"_s, u"14s"_s,
                               u"--reader-port"_s, QString::number(tcp), u"--json"_s} +
                       loopbackSearch(udp),
                   60000);
        // Three of the twenty readers cannot pass, and one would be enough for status 1.
        QCOMPARE(run.exitCode, 1);
        const QList<QJsonObject> records = run.objects();
        for (const QJsonObject& record : records)
            QVERIFY(record.contains(u"mac"_s) && record.contains(u"ip"_s));
        const QList<QJsonObject> results = events(records, u"result"_s);
        // Twenty results in all, and the loop below finds one at each of the twenty addresses, so
        // no reader is left out or reported twice.
        QCOMPARE(results.size(), 20);
        for (int k = 1; k <= 20; ++k) {
            const QString ip = u"127.0.0.%1"_s.arg(99 + k);
            const QList<QJsonObject> mine = of(records, ip);
            const QJsonObject result = events(mine, u"result"_s).value(0);
            QCOMPARE(result[u"mac"_s].toString(), macOf(k));
            // A record under the wrong MAC would credit one reader with what another did, so the
            // pairing is checked on each record and not just on the result.
            for (const QJsonObject& record : mine)
                QCOMPARE(record[u"mac"_s].toString(), macOf(k));
            const QList<QJsonObject> relays = events(mine, u"relay"_s);
            if (k == 3) {
                // The UDP search still finds this reader, so it has a result; what needs the TCP
                // link is listed there as not had or not tested.
                QCOMPARE(result[u"result"_s].toString(),
                         u"no device ID; no card yet; not tested: no link"_s);
                QVERIFY(events(mine, u"link"_s)
                            .value(0)[u"link"_s]
                            .toString()
                            .endsWith(u": the connect timed out"_s));
            } else if (k == 7) {
                QCOMPARE(result[u"passed"_s].toBool(), false);
                // Each comparison adds 0 or 1, so a link record of some other wording counts for
                // neither.
                int lost = 0, linked = 0;
                for (const QJsonObject& link : events(mine, u"link"_s)) {
                    const QString text = link[u"link"_s].toString();
                    lost += text.startsWith(u"lost at "_s) &&
                            text.endsWith(u": closed by the reader"_s);
                    linked += text.startsWith(u"connected since "_s);
                }
                // A second loss needs a new link after the first, so two of each show that the
                // program connects again. At 5 s apart, a run of 14 s has room for links near 0, 5
                // and 10 s.
                QVERIFY2(lost >= 2 && linked >= 2, "lost and linked again every 5 s");
            } else {
                QCOMPARE(relays.size(), 16);
                for (const QJsonObject& relay : relays) {
                    // Relay 5 of reader 12 must be marked in each of its records, and no other
                    // relay of that reader or of a sound one.
                    const bool wrong = k == 12 && relay[u"relay"_s].toInt() == 5;
                    QCOMPARE(relay[u"answer"_s].toString(), wrong ? u"wrong"_s : u"right"_s);
                }
                QCOMPARE(result[u"result"_s].toString(),
                         k == 12 ? u"relay 5: wrong answer"_s : u"PASS"_s);
                QVERIFY(!events(mine, u"card"_s).isEmpty());
                // Cards keep coming during the run, but the device ID is told once for each
                // reader.
                QCOMPARE(events(mine, u"device-id"_s).size(), 1);
            }
        }
        // 20 less the silent reader 3, the dropping reader 7 and the wrongly answering reader 12.
        QCOMPARE(events(records, u"summary"_s).value(0)[u"summary"_s].toString(),
                 u"17 of 20 readers passed"_s);
    }

    // All passed: 0, with --report's page; a MAC of the file (the one apply
    // took, its items not written) that neither the search nor a read by its
    // MAC found: 1, while one that ignores the search is asked and tested;
    // a refused option: 2 with nothing sent; Ctrl+C: 130 with the summary.
    void exitStatuses() {
        const quint16 udp = freePort(), tcp = freePort();
        SimProcess sim;
        sim.dropErrorOutput();
        QVERIFY2(sim.start({u"--modules"_s, u"2"_s, u"--first-address"_s, u"127.0.0.90"_s,
                            u"--udp-port"_s, QString::number(udp), u"--tcp-port"_s,
                            QString::number(tcp), u"--card-every"_s, u"300"_s, u"--fault"_s,
                            u"no-answer:discovery@2"_s}),
                 qPrintable(sim.error()));
        const QStringList port{u"--reader-port"_s, QString::number(tcp)};
        // Readers named by address need no search, so the runs that use this list pass no search
        // options.
        const QStringList both{u"--ip"_s, u"127.0.0.90"_s, u"--ip"_s, u"127.0.0.91"_s};

        // This run has to come first: the count of connections read below is 0 only while no other
        // run has reached the emulator.
        const CliResult refused =
            runCli(QStringList{u"site-test"_s, u"--until"_s, u"0s"_s} + both + port);
        QCOMPARE(refused.exitCode, 2);
        QCOMPARE(sim.state().value(0).module[u"connections"_s], u"0"_s);

        QTemporaryDir dir;
        const QString page = dir.filePath(u"site.html"_s);
        const CliResult passed =
            runCli(QStringList{u"site-test"_s, u"--until"_s, u"all-passed"_s, u"--report"_s, page} +
                       both + port,
                   30000);
        QCOMPARE(passed.exitCode, 0);
        // The summary must be the last line printed, after what is told of the single readers.
        QVERIFY(passed.lines().last() == "2 of 2 readers passed");
        QFile html(page);
        QVERIFY(html.open(QIODevice::ReadOnly));
        QVERIFY(html.readAll().contains("<p>2 of 2 readers passed</p>"));

        // Two MACs belong to the emulated modules and the third to none.
        const QString file =
            writeTestFile(dir, u"site.csv"_s,
                          "mac,port\n" + macOf(1).toLatin1() + ",50000\n" + macOf(2).toLatin1() +
                              ",50000\n00-90-A0-00-00-77,50000\n");
        const CliResult absent = runCli(QStringList{u"site-test"_s, u"--from"_s, file, u"--until"_s,
                                                    u"all-passed"_s, u"--json"_s} +
                                            port + loopbackSearch(udp),
                                        30000);
        QCOMPARE(absent.exitCode, 1);
        const QList<QJsonObject> records = absent.objects();
        QCOMPARE(events(records, u"absent"_s).size(), 1);
        QCOMPARE(events(records, u"absent"_s).value(0)[u"mac"_s].toString(),
                 u"00-90-A0-00-00-77"_s);
        // The absent MAC has an absent record and no result, so there are two results for three
        // lines of the file.
        const QList<QJsonObject> results = events(records, u"result"_s);
        QCOMPARE(results.size(), 2);
        QVERIFY(std::any_of(results.begin(), results.end(), [](const QJsonObject& result) {
            return result[u"ip"_s].toString() == u"127.0.0.91"_s;
        }));
        // The absent MAC still counts in the total: 2 tested and passed, 1 never found, 3 in all.
        QCOMPARE(events(records, u"summary"_s).value(0)[u"summary"_s].toString(),
                 u"2 of 3 readers passed"_s);

        CliProcess cli;
        cli.start(QStringList{u"site-test"_s} + both + port);
        QElapsedTimer waited;
        waited.start();
        QByteArray out;
        // A card line proves that the program is linked and testing, so the signal cannot arrive
        // before it is under way. What is read here is gone from the process and has to be kept in
        // out.
        while (!out.contains("card:") && waited.elapsed() < 10000) {
            cli.process().waitForReadyRead(200);
            out += cli.process().readAllStandardOutput();
        }
        QVERIFY(out.contains("card:"));
        ::kill(pid_t(cli.process().processId()), SIGINT);
        const CliResult interrupted = cli.finish(10000);
        // 128 plus 2, the number of SIGINT, as a shell reports it.
        QCOMPARE(interrupted.exitCode, 130);
        // The two parts are joined because the text before the signal was already taken out by the
        // loop.
        QVERIFY((out + interrupted.out).contains("readers passed\n"));
    }
};

QTEST_GUILESS_MAIN(CliSiteTestCommandTest)
#include "cli_site_test_command_test.moc"
