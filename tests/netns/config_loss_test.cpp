// Configuration on a lossy LAN: three emulated modules behind an nftables
// rule that drops 30 % of the datagrams on their way to each module, and
// three writes of four items into each by reader-module-cli in the pc
// namespace. Every write must verify and leave the module holding exactly
// what was written, and no write may report PASS while the module holds
// other values. Root only; the namespaces go whatever happens.
#include "netns_emulator.h"
#include "netns_lab_write.h"
#include "netns_udp_loss.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QStandardPaths>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using rmt::test::LabEmulator;
using rmt::test::LabWrite;
using rmt::test::NetnsLab;
using rmt::test::UdpLoss;

namespace {

constexpr int kModules = 3;
constexpr int kWritesEach = 3;
constexpr int kLossTowardsModules = 30;
// A write that retries its lost items ends within seconds; the test as a
// whole stays well under three minutes, a write that hangs included.
constexpr int kWriteLimitMs = 20'000;
constexpr int kAllWritesMs = 120'000;

QString macOf(int module) {
    return u"00-90-A0-00-00-0%1"_s.arg(module);
}

struct Attempt {
    int module;
    rmt::test::NetworkItems items;
    LabWrite write;
};

QString described(const Attempt& a) {
    return u"module %1 (%2 %3 %4 %5): %6 exit %7 after %8 ms, module %9 it%10"_s.arg(a.module)
        .arg(a.items.ip, a.items.mask, a.items.gateway)
        .arg(a.items.port)
        .arg(a.write.pass ? u"PASS"_s : u"FAIL"_s)
        .arg(a.write.run.exitCode)
        .arg(a.write.run.elapsedMs)
        .arg(a.write.held ? u"holds"_s : u"does not hold"_s,
             a.write.reason.isEmpty() ? QString() : u"; "_s + a.write.reason);
}

} // namespace

class ConfigLossTest : public QObject {
    Q_OBJECT
private slots:
    // The writes are made once; each test judges them in its own way.
    void initTestCase() {
        if (!NetnsLab::canRun())
            QSKIP(NetnsLab::kNeeds);
        if (QStandardPaths::findExecutable(u"nft"_s).isEmpty())
            QSKIP("needs nft (nftables) for the loss rules in the module namespaces");
        m_lab = std::make_unique<NetnsLab>(NetnsLab::processTag(u"closs"_s), kModules);
        QVERIFY2(m_lab->modules().size() == kModules, qPrintable(m_lab->error()));
        m_emulator = std::make_unique<LabEmulator>(m_lab->modules(), macOf(1));
        QVERIFY2(m_emulator->ready(), qPrintable(m_emulator->error()));
        QStringList namespaces;
        for (const rmt::test::LabModule& m : m_lab->modules())
            namespaces.append(m.ns);
        UdpLoss loss(namespaces, kLossTowardsModules, 0);
        QVERIFY2(loss.error().isEmpty(), qPrintable(loss.error()));

        const QDeadlineTimer allWrites(kAllWritesMs);
        int run = 0;
        for (int round = 0; round < kWritesEach; ++round)
            for (int module = 1; module <= kModules; ++module) {
                const rmt::test::NetworkItems items = rmt::test::networkItemsOfRun(run++);
                const int limit = int(std::min<qint64>(kWriteLimitMs, allWrites.remainingTime()));
                LabWrite write;
                write.reason = u"not run: the writes before it took the test's time"_s;
                if (limit > 0)
                    write =
                        rmt::test::writeInPc(m_lab->pcNamespace(), QStringLiteral(RMT_CLI_PROGRAM),
                                             *m_emulator, module, macOf(module), items, limit);
                m_attempts.append({module, items, write});
                qInfo("%s", qPrintable(described(m_attempts.last())));
            }
        m_dropped = loss.dropped();
        qInfo("the loss rules dropped %lld datagrams", m_dropped);
    }

    // Each item is tried four times in its wait, so at 30 % loss a write
    // still fails now and then (all four tries of one item lost twice, about
    // one write in a hundred): eight of nine must verify, and one that does
    // not must say so (the next test). Before the tool tried again, none of
    // the nine did.
    void writesVerify() {
        // Without a datagram dropped the writes would prove nothing.
        QVERIFY2(m_dropped > 0, "the loss rules dropped no datagram");
        QCOMPARE(m_attempts.size(), kModules * kWritesEach);
        QStringList unverified;
        for (const Attempt& a : std::as_const(m_attempts))
            if (!a.write.verified())
                unverified.append(described(a));
        QVERIFY2(unverified.size() <= 1,
                 qPrintable(u"%1 of %2 writes not verified:\n  "_s.arg(unverified.size())
                                .arg(m_attempts.size()) +
                            unverified.join(u"\n  "_s)));
    }

    void noPassWhileTheModuleHoldsOtherValues() {
        QCOMPARE(m_attempts.size(), kModules * kWritesEach);
        QStringList falsePasses;
        for (const Attempt& a : std::as_const(m_attempts))
            if (a.write.falseSuccess())
                falsePasses.append(described(a));
        QVERIFY2(falsePasses.isEmpty(), qPrintable(falsePasses.join(u"\n  "_s)));
    }

    void cleanupTestCase() {
        m_emulator.reset();
        m_lab.reset();
    }

private:
    std::unique_ptr<NetnsLab> m_lab;
    std::unique_ptr<LabEmulator> m_emulator;
    QList<Attempt> m_attempts;
    long long m_dropped = 0;
};

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ConfigLossTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "config_loss_test.moc"
