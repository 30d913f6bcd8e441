// A reader on 127.0.0.1 in a thread of its own that, once the window has
// connected and asked for the device ID, sends a pattern as fast as the
// window takes it, up to a number of bytes or a time, whichever comes first;
// it reads and drops what the window sends back (the buzzer requests).
#pragma once

#include <QByteArray>

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace rmt::bench {

class FloodPeer {
public:
    // `pattern` goes out over and over, in writes of at least 64 kB.
    FloodPeer(QByteArray pattern, qint64 bytes, int seconds)
        : m_chunk(pattern.repeated(std::max<qsizetype>(1, 65536 / pattern.size()))), m_limit(bytes),
          m_seconds(seconds) {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(m_listener, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            ::listen(m_listener, 1) != 0 ||
            ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { serve(); });
    }
    ~FloodPeer() {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        ::close(m_listener);
    }

    quint16 port() const { return m_port; }
    bool done() const { return m_done; }
    qint64 sent() const { return m_sent; }

private:
    void serve() {
        const auto start = std::chrono::steady_clock::now();
        const auto late = [&] {
            return m_stop ||
                   std::chrono::steady_clock::now() - start > std::chrono::seconds(m_seconds);
        };
        pollfd listener{m_listener, POLLIN, 0};
        while (!late() && ::poll(&listener, 1, 100) == 0) {
        }
        const int peer = late() ? -1 : ::accept(m_listener, nullptr, nullptr);
        char buffer[4096];
        bool asked = false;
        while (peer >= 0 && !late() && m_sent < m_limit) {
            pollfd fd{peer, short(POLLIN | (asked ? POLLOUT : 0)), 0};
            if (::poll(&fd, 1, 100) <= 0)
                continue;
            if (fd.revents & POLLIN) {
                const ssize_t got = ::recv(peer, buffer, sizeof buffer, 0);
                if (got <= 0)
                    break;
                if (!asked) { // the device ID request: answer it, then flood
                    asked = true;
                    const char id[] = {0x00, 0x01, 0x0A, char(0xFF), 0x10, 0x05};
                    ::send(peer, id, sizeof id, MSG_NOSIGNAL);
                    // The reply must stand alone to be read as the ID.
                    std::this_thread::sleep_for(std::chrono::milliseconds(300));
                }
            }
            if (fd.revents & POLLOUT) {
                const qint64 left = std::min<qint64>(m_chunk.size(), m_limit - m_sent);
                const ssize_t put = ::send(peer, m_chunk.constData(), size_t(left), MSG_NOSIGNAL);
                if (put < 0)
                    break;
                m_sent += put;
            }
        }
        if (peer >= 0)
            ::close(peer);
        m_done = true;
    }

    QByteArray m_chunk;
    qint64 m_limit;
    int m_seconds;
    int m_listener = -1;
    quint16 m_port = 0;
    std::thread m_thread;
    std::atomic<bool> m_stop{false}, m_done{false};
    std::atomic<qint64> m_sent{0};
};

} // namespace rmt::bench
