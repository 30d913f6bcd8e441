// How the tool's results hold up on a lossy LAN: a lab of network namespaces
// on one bridge (root), the module emulator serving eight modules there, and
// nftables rules in each module's namespace that drop datagrams at random on
// their way to the module, or both ways. reader-module-cli runs in the pc
// namespace: searches, and writes of four items with their read-back, each
// write judged against what the emulator says the module then holds. Two
// rows more: a module that restarts 1.6 s after Save, and 200 stray
// datagrams a second to the pc's reply port from a namespace of the bench's
// own. Last an apply of a 100-module file at 30 % loss towards the modules
// (`lossy_bench apply` runs it alone), each module judged against what it
// stores. Every command has a time limit and the bench a cap; the lab and its
// rules go on every way out, Ctrl+C included. Nothing leaves the namespaces.
#include "lab_signals.h"
#include "lossy_bench_tally.h"
#include "netns_emulator.h"
#include "netns_lab_apply.h"
#include "netns_lab_write.h"
#include "netns_stray_datagrams.h"
#include "netns_udp_loss.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <csignal>
#include <cstdio>
#include <optional>

using namespace Qt::StringLiterals;
using rmt::bench::SearchTally;
using rmt::bench::WriteTally;
using rmt::test::LabEmulator;
using rmt::test::LabModule;
using rmt::test::NetnsLab;

namespace {

constexpr int kModules = 8;
constexpr int kApplyModules = 100; // the apply row's file, on modules of its own
constexpr int kApplyLoss = 30;     // % dropped towards them
constexpr int kApplySearches = 10;
constexpr int kApplyLimitMs = 180'000;
constexpr int kLeastRuns = 20;
constexpr int kFaultWrites = 10;
constexpr int kCommandLimitMs = 70'000;
constexpr int kBenchCapMs = 45 * 60'000;
constexpr int kStrayPerSecond = 200;
constexpr std::uint16_t kPcReplyPort = 60001;
const QString kFirstMac = u"00-90-A0-00-00-01"_s;
const QString kRestartMac = u"00-90-A0-00-01-01"_s;
const QString kRestartFault = u"restart=1600:save"_s;
const QString kApplyFirstMac = u"00-90-A0-00-02-01"_s;

using rmt::bench::catchSignals;
using rmt::bench::g_interrupted;

struct LossRow {
    QString name;
    int towardsModule; // % dropped on input in each module's namespace
    int fromModule;    // % dropped on output
};

struct RowFigures {
    QString name;
    std::optional<SearchTally> search;
    WriteTally writes;
    QString note;                               // what else the row tells
    QString notRun;                             // why the row did not run, when it did not
    std::optional<rmt::test::ApplyTally> apply; // the apply row's, judged module by module
    int applyModules = 0;
};

QString macOf(int module) {
    return u"00-90-A0-00-00-%1"_s.arg(module, 2, 16, QChar(u'0')).toUpper();
}

bool emulatorHasRestartFault() {
    QProcess sim;
    sim.start(QStringLiteral(RMT_SIM_PROGRAM), {u"--help"_s});
    if (!sim.waitForFinished(10'000)) {
        sim.kill();
        sim.waitForFinished(5000);
        return false;
    }
    return QString::fromUtf8(sim.readAllStandardOutput()).contains(u"\n  restart"_s);
}

class LossyBench {
public:
    LossyBench(NetnsLab& lab, LabEmulator& emulator, int runs)
        : m_lab(lab), m_emulator(emulator), m_runs(runs), m_cap(kBenchCapMs),
          m_stop([this] { return stopping(); }) {
        for (int k = 0; k < kModules; ++k)
            m_moduleNamespaces.append(lab.modules()[k].ns);
    }

    bool stopping() const { return g_interrupted || m_cap.hasExpired(); }
    QString whyStopped() const {
        return g_interrupted ? u"interrupted"_s
                             : u"the bench's cap of %1 min was reached"_s.arg(kBenchCapMs / 60'000);
    }

    RowFigures lossRow(const LossRow& row) {
        RowFigures figures{row.name, SearchTally{}, {}, {}, {}, {}, 0};
        const rmt::test::UdpLoss loss(m_moduleNamespaces, row.towardsModule, row.fromModule);
        if (!loss.error().isEmpty()) {
            figures.notRun = u"not run: "_s + loss.error();
            return figures;
        }
        progress(row.name);
        figures.search->modules = kModules;
        for (int run = 0; run < m_runs && !stopping(); ++run)
            if (const std::optional<int> listed = search())
                figures.search->add(*listed);
        for (int run = 0; run < m_runs && !stopping(); ++run)
            figures.writes.add(write(m_emulator, run % kModules + 1, macOf(run % kModules + 1)));
        if (row.towardsModule > 0 || row.fromModule > 0)
            figures.note = u"the rules dropped %1 datagrams"_s.arg(loss.dropped());
        return figures;
    }

    RowFigures restartRow() {
        RowFigures figures{u"module restarts 1.6 s after Save (%1)"_s.arg(kRestartFault),
                           std::nullopt,
                           {},
                           {},
                           {}, {}, 0};
        if (!emulatorHasRestartFault()) {
            figures.notRun = u"not available: no restart fault in this emulator"_s;
            return figures;
        }
        progress(figures.name);
        LabEmulator restarting({m_lab.modules()[kModules]}, kRestartMac, {kRestartFault});
        if (!restarting.ready()) {
            figures.notRun =
                u"not run: the emulator with the fault did not get ready: "_s + restarting.error();
            return figures;
        }
        for (int run = 0; run < kFaultWrites && !stopping(); ++run)
            figures.writes.add(write(restarting, 1, kRestartMac));
        return figures;
    }

    RowFigures strayRow() {
        RowFigures figures{u"%1 stray datagrams a second to the pc's port %2"_s.arg(kStrayPerSecond)
                               .arg(kPcReplyPort),
                           std::nullopt,
                           {},
                           {},
                           {}, {}, 0};
        progress(figures.name);
        const QString strayNamespace = m_lab.modules()[kModules + 1].ns;
        long long sent = 0;
        qint64 sending = 0;
        for (int run = 0; run < kFaultWrites && !stopping(); ++run) {
            rmt::test::StrayDatagrams stray(strayNamespace, NetnsLab::pcAddress(), kPcReplyPort,
                                            kStrayPerSecond, std::uint32_t(run + 1));
            const rmt::test::LabWrite w =
                write(m_emulator, run % kModules + 1, macOf(run % kModules + 1));
            stray.stop();
            if (!stray.error().isEmpty()) {
                figures.notRun = u"not run: "_s + stray.error();
                return figures;
            }
            figures.writes.add(w);
            sent += stray.sent();
            sending += w.run.elapsedMs;
        }
        figures.note = u"%1 stray datagrams sent during the writes, %2 a second"_s.arg(sent).arg(
            sending > 0 ? sent * 1000.0 / sending : 0.0, 0, 'f', 0);
        return figures;
    }

    // An apply of a file of 100 modules at 30 % loss towards them, each
    // judged against what the emulator then says it stores; before it, the
    // share of them each of ten searches listed.
    RowFigures applyRow() {
        RowFigures figures{
            u"apply of %1 modules, %2 % loss towards them"_s.arg(kApplyModules).arg(kApplyLoss),
            SearchTally{},
            {},
            {},
            {}, {}, 0};
        figures.applyModules = kApplyModules;
        const QList<LabModule> modules = m_lab.modules().mid(kModules + 2, kApplyModules);
        LabEmulator emulator(modules, kApplyFirstMac);
        if (!emulator.ready()) {
            figures.notRun = u"not run: the emulator did not get ready: "_s + emulator.error();
            return figures;
        }
        QStringList namespaces, macs;
        QList<rmt::test::ApplyItems> items;
        const QList<rmt::test::SimModuleState> before = emulator.state(30'000);
        for (int k = 0; k < kApplyModules && k < before.size(); ++k) {
            namespaces << modules[k].ns;
            macs << before[k].module.value(u"mac"_s);
            items << rmt::test::applyItemsOf(k, u"10.77.0"_s);
        }
        const rmt::test::UdpLoss loss(namespaces, kApplyLoss, 0);
        if (!loss.error().isEmpty() || macs.size() != kApplyModules) {
            figures.notRun =
                u"not run: "_s + (loss.error().isEmpty() ? u"no state"_s : loss.error());
            return figures;
        }
        progress(figures.name);
        figures.search->modules = kApplyModules;
        for (int run = 0; run < kApplySearches && !stopping(); ++run)
            if (const std::optional<int> listed = search(macs))
                figures.search->add(*listed);
        QTemporaryDir dir;
        QFile file(dir.filePath(u"site.csv"_s));
        if (!file.open(QIODevice::WriteOnly) || file.write(rmt::test::applyCsv(macs, items)) < 0) {
            figures.notRun = u"not run: cannot write the apply file"_s;
            return figures;
        }
        file.close();
        const rmt::test::TimedRun run = rmt::test::runTimedInNamespace(
            m_lab.pcNamespace(), QStringLiteral(RMT_CLI_PROGRAM),
            {u"apply"_s, file.fileName(), u"--broadcast"_s, NetnsLab::broadcastAddress(),
             u"--json"_s, u"--quiet"_s},
            kApplyLimitMs, m_stop);
        figures.apply = rmt::test::judgeApply(run.output, macs, items, emulator.state(30'000));
        figures.note = u"apply %1 in %2 s, exit status %3; the rules dropped %4 datagrams"_s
                           .arg(run.finished ? u"ended"_s : u"did not end"_s)
                           .arg(run.elapsedMs / 1000.0, 0, 'f', 1)
                           .arg(run.exitCode)
                           .arg(loss.dropped());
        return figures;
    }

private:
    // The modules of the lab that one search listed; none when it did not run.
    std::optional<int> search() {
        QStringList macs;
        for (int k = 1; k <= kModules; ++k)
            macs << macOf(k);
        return search(macs);
    }

    // How many of these MACs one search listed.
    std::optional<int> search(const QStringList& macs) {
        const rmt::test::TimedRun run = rmt::test::runTimedInNamespace(
            m_lab.pcNamespace(), QStringLiteral(RMT_CLI_PROGRAM),
            {u"discover"_s, u"--broadcast"_s, NetnsLab::broadcastAddress(), u"--json"_s},
            kCommandLimitMs, m_stop);
        if (!run.finished)
            return std::nullopt;
        QSet<QString> listed;
        for (const QString& line : run.output.split(u'\n', Qt::SkipEmptyParts)) {
            const QString mac =
                QJsonDocument::fromJson(line.toUtf8()).object().value(u"mac"_s).toString();
            if (macs.contains(mac))
                listed.insert(mac);
        }
        return int(listed.size());
    }

    rmt::test::LabWrite write(LabEmulator& emulator, int module, const QString& mac) {
        return rmt::test::writeInPc(m_lab.pcNamespace(), QStringLiteral(RMT_CLI_PROGRAM), emulator,
                                    module, mac, rmt::test::networkItemsOfRun(m_nextRun++),
                                    kCommandLimitMs, m_stop);
    }

    static void progress(const QString& row) {
        std::printf("  running: %s\n", qPrintable(row));
        std::fflush(stdout);
    }

    NetnsLab& m_lab;
    LabEmulator& m_emulator;
    const int m_runs;
    const QDeadlineTimer m_cap;
    const std::function<bool()> m_stop;
    QStringList m_moduleNamespaces;
    int m_nextRun = 0; // every write gets new values
};

void print(const RowFigures& row) {
    std::printf("\n%s\n", qPrintable(row.name));
    if (row.search)
        std::printf("  search: %s\n", qPrintable(row.search->text()));
    if (row.writes.writes > 0) {
        std::printf("  writes: %s\n", qPrintable(row.writes.text()));
        std::printf("  not verified: %s\n", qPrintable(row.writes.reasonsText()));
    }
    if (row.apply) {
        std::printf("  apply: %d of %d verified against the stored values (aim all), %d false "
                    "successes (aim 0), %d PASS, %d storing their items\n",
                    row.apply->verified, row.applyModules, row.apply->falseSuccesses,
                    row.apply->passed, row.apply->held);
        for (const QString& f : row.apply->falseOnes)
            std::printf("    false success: %s\n", qPrintable(f));
        for (const QString& n : row.apply->notVerified)
            std::printf("    not PASS: %s\n", qPrintable(n));
    }
    for (const QString& note : {row.note, row.notRun})
        if (!note.isEmpty())
            std::printf("  %s\n", qPrintable(note));
}

void printTable(const QList<RowFigures>& rows) {
    std::printf("\n| row | search: modules listed | writes verified | median write | false "
                "failures | false successes |\n|---|---|---|---|---|---|\n");
    for (const RowFigures& row : rows) {
        const QString search = row.search && row.search->searches > 0
                                   ? u"%1 %"_s.arg(row.search->share(), 0, 'f', 1)
                                   : u"–"_s;
        if (row.apply) {
            std::printf("| %s | %s | apply: %d of %d | | %d | %d |\n", qPrintable(row.name),
                        qPrintable(search), row.apply->verified, row.applyModules,
                        row.apply->held - row.apply->verified, row.apply->falseSuccesses);
            continue;
        }
        if (row.writes.writes == 0) {
            std::printf("| %s | %s | %s | | | |\n", qPrintable(row.name), qPrintable(search),
                        qPrintable(row.notRun.isEmpty() ? u"no write ran"_s : row.notRun));
            continue;
        }
        const WriteTally& w = row.writes;
        std::printf("| %s | %s | %d of %d (%.0f %%) | %lld ms | %d | %d |\n", qPrintable(row.name),
                    qPrintable(search), w.verified, w.writes, w.share(), w.medianMs(),
                    w.falseFailures, w.falseSuccesses);
    }
}

// The rows; false when the lab could not be built or the bench was stopped.
bool run(int runs, bool applyOnly) {
    // The loss modules, then the restarting module's and the stray sender's namespaces.
    // ... and the apply row's modules.
    NetnsLab lab(NetnsLab::processTag(u"lossy"_s), kModules + 2 + kApplyModules);
    if (lab.modules().size() != kModules + 2 + kApplyModules) {
        std::fprintf(stderr, "lossy_bench: cannot build the namespaces: %s\n",
                     qPrintable(lab.error()));
        return false;
    }
    const QList<LabModule> modules = lab.modules().mid(0, kModules);
    LabEmulator emulator(modules, kFirstMac);
    if (!emulator.ready()) {
        std::fprintf(stderr, "lossy_bench: the module emulator did not get ready: %s\n",
                     qPrintable(emulator.error()));
        return false;
    }
    std::printf("%d modules at %s to %s, the command line in %s; %d runs a loss row, %d writes "
                "a fault row, %d s at most a command\n",
                kModules, qPrintable(modules.first().address), qPrintable(modules.last().address),
                qPrintable(lab.pcNamespace()), runs, kFaultWrites, kCommandLimitMs / 1000);
    std::fflush(stdout);

    LossyBench bench(lab, emulator, runs);
    QList<RowFigures> rows;
    for (const LossRow& row :
         {LossRow{u"0 % loss"_s, 0, 0}, LossRow{u"30 % loss towards the modules"_s, 30, 0},
          LossRow{u"10 % loss both ways"_s, 10, 10}})
        if (!bench.stopping() && !applyOnly)
            rows.append(bench.lossRow(row));
    if (!bench.stopping() && !applyOnly)
        rows.append(bench.restartRow());
    if (!bench.stopping() && !applyOnly)
        rows.append(bench.strayRow());
    if (!bench.stopping())
        rows.append(bench.applyRow());
    for (const RowFigures& row : std::as_const(rows))
        print(row);
    printTable(rows);
    if (bench.stopping()) {
        std::printf("\nstopped early: %s; the figures above are those measured so far\n",
                    qPrintable(bench.whyStopped()));
        return false;
    }
    return true;
}

int runsAsked(const QStringList& arguments) {
    bool ok = false;
    const int runs = arguments.value(1).toInt(&ok);
    return ok ? std::max(runs, kLeastRuns) : kLeastRuns;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // `lossy_bench apply`: the apply row alone.
    const bool applyOnly = app.arguments().value(1) == u"apply"_s;
    const int runs = runsAsked(app.arguments());
    std::printf("a lossy LAN: searches and four-item writes with read-back by reader-module-cli, "
                "judged against what each emulated module holds\n");
    if (!NetnsLab::canRun()) {
        std::printf("  skipped: it builds network namespaces and needs root\n");
        return 0;
    }
    if (QStandardPaths::findExecutable(u"nft"_s).isEmpty()) {
        std::printf("  skipped: nft is not installed (scripts/setup installs nftables)\n");
        return 0;
    }
    catchSignals();
    const bool ran = run(runs, applyOnly);
    if (g_interrupted)
        return 130;
    return ran ? 0 : 1;
}
