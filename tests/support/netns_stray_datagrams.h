// Stray datagrams on a lab's bridge (root): a thread that enters a namespace
// of its own and sends the pc's reply port random bytes of random length and
// two-byte frames shaped like the acknowledgements of a write, at a steady
// rate, until told to stop. Nothing is sent when the namespace cannot be
// entered.
#pragma once

#include <QString>

#include <atomic>
#include <cstdint>
#include <thread>

namespace rmt::test {

class StrayDatagrams {
public:
    // Bounded: it stops when told, after kLongestSeconds or after
    // kMostDatagrams, whichever comes first. SEED makes the bytes repeatable.
    static constexpr int kLongestSeconds = 90;
    static constexpr int kMostDatagrams = 20'000;

    StrayDatagrams(const QString& ns, const QString& pcAddress, std::uint16_t pcPort, int perSecond,
                   std::uint32_t seed);
    ~StrayDatagrams();
    StrayDatagrams(const StrayDatagrams&) = delete;
    StrayDatagrams& operator=(const StrayDatagrams&) = delete;

    void stop();
    int sent() const { return m_sent; }
    // Why nothing was sent; read it after stop().
    QString error() const { return m_error; }

private:
    void run(const std::string& ns, const std::string& pcAddress, std::uint16_t pcPort,
             int perSecond, std::uint32_t seed);

    std::thread m_thread;
    std::atomic<bool> m_stop = false;
    std::atomic<int> m_sent = 0;
    QString m_error;
};

} // namespace rmt::test
