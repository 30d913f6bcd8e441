// Discovery on a LAN with a hostile host: besides the emulated modules, a
// rogue in a namespace of its own answers every search with malformed replies
// and floods the PC's port all along. Every real module is still listed with
// its own MAC, and nothing else is. Root only; the namespaces are removed
// again whatever happens.
#include "search_buttons.h"
#include "netns_emulator.h"
#include "netns_pc_discovery.h"

#include <QApplication>
#include <QTest>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <random>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sched.h>
#include <sys/socket.h>

using namespace Qt::StringLiterals;
using rmt::test::LabEmulator;
using rmt::test::NetnsLab;
using rmt::test::PcSideResult;
using rmt::test::RecordedMessage;

namespace {

constexpr int kModules = 3;

// Malformed for a discovery reply is any length but 8 or 9 bytes.
constexpr std::array<int, 12> kMalformedLengths{0, 1, 2, 6, 7, 10, 11, 16, 64, 255, 256, 1500};

QString tag() {
    return NetnsLab::processTag(u"h"_s);
}

QString self() {
    return QCoreApplication::applicationFilePath();
}

// A thread that enters the rogue's namespace and, with plain sockets, answers
// each search request with 120 malformed replies and sends the PC's port
// 3000 datagrams a second of malformed lengths. Bounded: it stops when told,
// after 30 s, or after 100,000 datagrams.
class RogueHost {
public:
    RogueHost(const QString& ns, const QString& pcAddress) {
        m_thread = std::thread(
            [this, ns = ns.toStdString(), pc = pcAddress.toStdString()] { run(ns, pc); });
    }
    ~RogueHost() { stop(); }
    void stop() {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
    }
    int searchesAnswered() const { return m_searches; }
    int sent() const { return m_sent; }
    QString error() const { return m_error; }

private:
    static constexpr int kMaxDatagrams = 100'000;
    static constexpr auto kMaxRun = std::chrono::seconds(30);
    static constexpr int kFloodPerSecond = 3000;
    static constexpr int kRepliesPerSearch = 120;

    void run(const std::string& ns, const std::string& pc) {
        const int nsFd = ::open(("/run/netns/" + ns).c_str(), O_RDONLY | O_CLOEXEC);
        if (nsFd < 0 || ::setns(nsFd, CLONE_NEWNET) != 0) {
            m_error = u"cannot enter namespace %1"_s.arg(QString::fromStdString(ns));
            return;
        }
        ::close(nsFd);
        const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_in own{};
        own.sin_family = AF_INET;
        own.sin_port = htons(60000); // where the modules hear the search
        own.sin_addr.s_addr = htonl(INADDR_ANY);
        if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&own), sizeof own) != 0) {
            m_error = u"the rogue cannot bind UDP port 60000"_s;
            if (fd >= 0)
                ::close(fd);
            return;
        }
        sockaddr_in pcPort{};
        pcPort.sin_family = AF_INET;
        pcPort.sin_port = htons(60001);
        ::inet_pton(AF_INET, pc.c_str(), &pcPort.sin_addr);

        std::minstd_rand noise(11);
        std::vector<unsigned char> bytes(1500);
        auto sendMalformed = [&](const sockaddr_in& to) {
            const int length = kMalformedLengths[noise() % kMalformedLengths.size()];
            for (int i = 0; i < length; ++i)
                bytes[std::size_t(i)] = static_cast<unsigned char>(noise());
            ::sendto(fd, bytes.data(), std::size_t(length), MSG_DONTWAIT,
                     reinterpret_cast<const sockaddr*>(&to), sizeof to);
            ++m_sent;
        };

        const auto start = std::chrono::steady_clock::now();
        while (!m_stop && m_sent < kMaxDatagrams) {
            const auto elapsed = std::chrono::steady_clock::now() - start;
            if (elapsed > kMaxRun)
                break;
            pollfd wait{fd, POLLIN, 0};
            if (::poll(&wait, 1, 1) > 0) {
                unsigned char request[2048];
                sockaddr_in from{};
                socklen_t fromLength = sizeof from;
                const ssize_t n = ::recvfrom(fd, request, sizeof request, 0,
                                             reinterpret_cast<sockaddr*>(&from), &fromLength);
                if (n == 1 && request[0] == 0x00) {
                    ++m_searches;
                    for (int i = 0; i < kRepliesPerSearch; ++i)
                        sendMalformed(from);
                }
            }
            const auto due =
                std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count() *
                kFloodPerSecond / 1000;
            while (m_flooded < due && m_sent < kMaxDatagrams) {
                sendMalformed(pcPort);
                ++m_flooded;
            }
        }
        ::close(fd);
    }

    std::thread m_thread;
    std::atomic<bool> m_stop = false;
    std::atomic<int> m_searches = 0;
    std::atomic<int> m_sent = 0;
    long long m_flooded = 0;
    QString m_error; // read only after stop()
};

} // namespace

class HostileLanTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        if (!NetnsLab::canRun())
            QSKIP(NetnsLab::kNeeds);
    }

    void everyModuleListed_data() {
        rmt::test::addSearchButtonRows();
    }
    void everyModuleListed() {
        QFETCH(QString, button);
        QFETCH(QList<RecordedMessage>, boxes);
        NetnsLab lab(tag(), kModules + 1); // the last namespace is the rogue's
        QVERIFY2(lab.modules().size() == kModules + 1, qPrintable(lab.error()));
        const QList<rmt::test::LabModule> modules = lab.modules().mid(0, kModules);
        LabEmulator emulator(modules, u"00-90-A0-00-00-01"_s);
        QVERIFY2(emulator.ready(),
                 "the module emulator did not get ready in the module namespaces");

        RogueHost rogue(lab.modules().last().ns, NetnsLab::pcAddress());
        QTest::qWait(200); // the flood is under way before the search
        const PcSideResult result = rmt::test::discoverInPc(lab, self(), button);
        rogue.stop();
        QVERIFY2(rogue.error().isEmpty(), qPrintable(rogue.error()));
        QVERIFY2(result.ran, qPrintable(result.failure));

        qInfo("the rogue sent %d datagrams; %d datagrams reached the window", rogue.sent(),
              result.replies);
        QCOMPARE(rogue.searchesAnswered(), 4); // the search request and its three repeats
        QVERIFY2(result.replies > 100 + kModules,
                 qPrintable(u"only %1 datagrams reached the window"_s.arg(result.replies)));
        QList<QPair<QString, QString>> expected;
        for (int k = 0; k < kModules; ++k)
            expected.append({modules[k].address, u"00-90-A0-00-00-0%1"_s.arg(k + 1)});
        QList<QPair<QString, QString>> listed = result.rows;
        std::sort(listed.begin(), listed.end()); // rows stand in arrival order
        QCOMPARE(listed, expected);
        QCOMPARE(result.boxes, boxes);
    }
};

int main(int argc, char** argv) {
    if (argc > 1 && qstrcmp(argv[1], rmt::test::kPcSideOption) == 0)
        return rmt::test::pcSideMain(argc, argv);
    QApplication app(argc, argv);
    HostileLanTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "hostile_lan_test.moc"
