/*
 * Sends repeatable noise at a steady rate from a thread that has moved into another network
 * namespace. Constructing the object starts the thread, whose run() enters the namespace, opens
 * its socket there and sends until it is told to stop or reaches a limit. m_stop and m_sent are
 * atomic because both threads touch them; m_error is a plain string written by the sender, so it
 * may be read only after stop() has joined it.
 */
#include "netns_stray_datagrams.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <random>
#include <vector>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sched.h>
#include <sys/socket.h>
#include <unistd.h>

namespace rmt::test {

using namespace Qt::StringLiterals;

namespace {

// The module acknowledges each item with its command byte and 01: those of
// the local IP, the gateway, the port, the subnet mask and Save.
constexpr std::array<std::uint8_t, 5> kAcknowledgedBytes{0x01, 0x03, 0x05, 0x07, 0xFF};
constexpr int kLongestRandom = 600;

} // namespace

StrayDatagrams::StrayDatagrams(const QString& ns, const QString& pcAddress, std::uint16_t pcPort,
                               int perSecond, std::uint32_t seed) {
    // Started in the body because m_thread is declared before the members that run() uses, which
    // must be initialised first. The strings are captured by value, so the thread does not depend
    // on the caller's arguments.
    m_thread = std::thread([this, ns = ns.toStdString(), pc = pcAddress.toStdString(), pcPort,
                            perSecond, seed] { run(ns, pc, pcPort, perSecond, seed); });
}

StrayDatagrams::~StrayDatagrams() {
    stop();
}

void StrayDatagrams::stop() {
    // A second call finds nothing to join, so the destructor may follow an explicit stop(). The
    // join can last about one sending gap, as the flag is not looked at during the sleep.
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
}

void StrayDatagrams::run(const std::string& ns, const std::string& pcAddress, std::uint16_t pcPort,
                         int perSecond, std::uint32_t seed) {
    // setns moves this thread alone; the socket is made only once it is there.
    const int nsFd = ::open(("/run/netns/" + ns).c_str(), O_RDONLY | O_CLOEXEC);
    const bool entered = nsFd >= 0 && ::setns(nsFd, CLONE_NEWNET) == 0;
    // The thread stays in the namespace without this descriptor, so it is closed whether or not
    // setns succeeded.
    if (nsFd >= 0)
        ::close(nsFd);
    if (!entered) {
        m_error = u"cannot enter namespace %1"_s.arg(QString::fromStdString(ns));
        return;
    }
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(pcPort);
    if (fd < 0 || ::inet_pton(AF_INET, pcAddress.c_str(), &to.sin_addr) != 1) {
        m_error = u"no socket to send from"_s;
        if (fd >= 0)
            ::close(fd);
        return;
    }

    std::minstd_rand noise(seed);
    std::vector<std::uint8_t> bytes(kLongestRandom);
    const auto start = std::chrono::steady_clock::now();
    // A rate of 0 or less is taken as 1 per second, which avoids a division by zero; 200 per
    // second gives a gap of 5000 microseconds.
    const auto gap = std::chrono::microseconds(1'000'000 / std::max(perSecond, 1));
    auto due = start;
    while (!m_stop && m_sent < kMostDatagrams &&
           std::chrono::steady_clock::now() - start < std::chrono::seconds(kLongestSeconds)) {
        std::size_t length = 2;
        if (noise() % 2 == 0) {
            // The remainder is 0 to 599, so the length is 1 to 600: never empty and never beyond
            // the buffer.
            length = 1 + noise() % kLongestRandom;
            for (std::size_t i = 0; i < length; ++i)
                bytes[i] = static_cast<std::uint8_t>(noise());
        } else {
            bytes[0] = kAcknowledgedBytes[noise() % kAcknowledgedBytes.size()];
            bytes[1] = 0x01;
        }
        ::sendto(fd, bytes.data(), length, MSG_DONTWAIT, reinterpret_cast<const sockaddr*>(&to),
                 sizeof to);
        ++m_sent;
        // Counting from the previous due time rather than from now keeps delays from adding up;
        // after a late wake-up the next sleeps return at once until the schedule is caught up.
        due += gap;
        std::this_thread::sleep_until(due);
    }
    ::close(fd);
}

} // namespace rmt::test
