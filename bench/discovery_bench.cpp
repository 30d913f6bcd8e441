// How discovery copes with a crowd: 250 emulated modules (or MODULES, the one
// argument) in namespaces on one bridge answer the same "Search Device" at
// once. Prints how many are listed and how long after the last reply the
// discovery window ends (goal 1000 ms).
#include "netns_emulator.h"
#include "netns_pc_discovery.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSet>

#include <algorithm>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

constexpr int kModules = 250; // also the most: the MACs below count in their last byte
constexpr int kRounds = 5;

QString macOf(int k) {
    return u"00-90-A0-00-00-%1"_s.arg(k, 2, 16, QChar(u'0')).toUpper();
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && qstrcmp(argv[1], rmt::test::kPcSideOption) == 0)
        return rmt::test::pcSideMain(argc, argv);
    QCoreApplication app(argc, argv);
    const int modules = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : kModules;
    if (modules < 1 || modules > kModules) {
        std::fprintf(stderr, "usage: discovery_bench [MODULES], 1 to %d\n", kModules);
        return 2;
    }
    if (!rmt::test::NetnsLab::canRun()) {
        std::puts("discovery_bench: needs root and the ip tool to build network namespaces on a "
                  "bridge; nothing measured.");
        return 0;
    }

    QElapsedTimer setup;
    setup.start();
    rmt::test::NetnsLab lab(rmt::test::NetnsLab::processTag(u"b"_s), modules);
    if (lab.modules().size() != modules) {
        std::fprintf(stderr, "discovery_bench: cannot build the namespaces: %s\n",
                     qPrintable(lab.error()));
        return 1;
    }
    rmt::test::LabEmulator emulator(lab.modules(), macOf(1));
    if (!emulator.ready()) {
        std::fputs("discovery_bench: the module emulator did not get ready\n", stderr);
        return 1;
    }
    std::printf("%d modules in namespaces on one bridge, emulator ready after %.1f s\n", modules,
                setup.elapsed() / 1000.0);

    QSet<QString> expected;
    for (int k = 1; k <= modules; ++k)
        expected.insert(lab.modules()[k - 1].address + u' ' + macOf(k));

    std::printf("%-6s %-8s %-8s %-10s %s\n", "round", "replies", "listed", "correct",
                "last reply -> end (ms)");
    int worstListed = modules;
    double worstOff = 0;
    for (int round = 1; round <= kRounds; ++round) {
        const rmt::test::PcSideResult r =
            rmt::test::discoverInPc(lab, app.applicationFilePath(), u"Command16"_s);
        if (!r.ran) {
            std::fprintf(stderr, "discovery_bench: %s\n", qPrintable(r.failure));
            return 1;
        }
        QSet<QString> listed;
        for (const auto& [ip, mac] : r.rows)
            listed.insert(ip + u' ' + mac);
        const int correct = static_cast<int>((listed & expected).size());
        std::printf("%-6d %-8d %-8lld %-10d %.1f\n", round, r.replies,
                    static_cast<long long>(r.rows.size()), correct, r.lastReplyToEnd);
        worstListed = std::min(worstListed, correct);
        worstOff = std::max(worstOff, std::abs(r.lastReplyToEnd - 1000.0));
    }
    std::printf(
        "worst round: %d of %d listed (goal all); window end %.1f ms off the 1000 ms after the "
        "last reply (goal within 30 ms)\n",
        worstListed, modules, worstOff);
    return 0;
}
