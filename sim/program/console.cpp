/*
 * Turns bytes from standard input into commands run against the module server, and prints their
 * answers. The socket notifier calls readInput when input is ready; it collects bytes in m_pending
 * and hands each complete line to run, which answers itself or passes the words on to card.
 * Answers leave through say, which other code may call as well.
 */
#include "program/console.h"

#include "program/state_report.h"
#include "server/module_server.h"

#include <cerrno>
#include <cstdio>
#include <unistd.h>

namespace rmt::sim {

using namespace Qt::StringLiterals;

// Flushes once after the last line: standard output to a pipe is block-buffered, so a program
// waiting for the answer could otherwise wait for ever.
void say(const QStringList& lines) {
    for (const QString& line : lines) {
        const QByteArray bytes = line.toUtf8() + '\n';
        std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stdout);
    }
    std::fflush(stdout);
}

Console::Console(ModuleServer& server, QObject* parent)
    : QObject(parent), m_server(server), m_input(STDIN_FILENO, QSocketNotifier::Read) {
    connect(&m_input, &QSocketNotifier::activated, this, &Console::readInput);
}

void Console::readInput() {
    char buffer[4096];
    const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (n < 0 && (errno == EINTR || errno == EAGAIN))
        return;
    if (n <= 0) {
        // At end of input the descriptor stays readable, so an enabled notifier would fire again
        // and again.
        m_input.setEnabled(false);
        emit quitRequested();
        return;
    }
    m_pending.append(buffer, n);
    qsizetype end;
    // One read may hold several commands or only part of one; what follows the last newline waits
    // in m_pending for the next read.
    while ((end = m_pending.indexOf('\n')) >= 0) {
        const QString line = QString::fromUtf8(m_pending.left(end)).trimmed();
        m_pending.remove(0, end + 1);
        run(line);
    }
    // Nobody types a command this long: drop it rather than keep it.
    if (m_pending.size() > 1024) {
        m_pending.clear();
        say({u"error: command too long"_s});
    }
}

void Console::run(const QString& line) {
    const QStringList words = line.split(u' ', Qt::SkipEmptyParts);
    if (words.isEmpty())
        return;
    const QString& command = words.first();
    if (command == u"quit"_s && words.size() == 1)
        emit quitRequested();
    else if (command == u"state"_s && words.size() == 1)
        say(stateReport(m_server));
    else if (command == u"relay"_s && words.size() == 1)
        say(relayReport(m_server));
    else if (command == u"card"_s)
        card(words);
    else
        say({u"error: unknown command \"%1\" (card NUMBER, card N NUMBER, relay, state, quit)"_s.arg(line)});
}

void Console::card(const QStringList& words) {
    if (words.size() != 2 && words.size() != 3) {
        say({u"error: card NUMBER or card N NUMBER"_s});
        return;
    }
    const std::string number = words.last().toStdString();
    if (!Module::isCardNumber(number)) {
        say({u"error: a card number has 8 or 10 characters, not \"%1\""_s.arg(words.last())});
        return;
    }
    // Without a module number the range covers all modules; "card 2 12345678" narrows it to first
    // = last = 1, since users count from 1 and the server from 0.
    int first = 0;
    int last = m_server.moduleCount() - 1;
    if (words.size() == 3) {
        bool ok = false;
        const int k = words[1].toInt(&ok);
        if (!ok || k < 1 || k > m_server.moduleCount()) {
            say({u"error: no module \"%1\" (1 to %2)"_s.arg(words[1]).arg(m_server.moduleCount())});
            return;
        }
        first = last = k - 1;
    }
    int reached = 0;
    for (int i = first; i <= last; ++i)
        reached += m_server.pushCard(i, number);
    say({u"card %1 sent on %2 connection(s)"_s.arg(words.last()).arg(reached)});
}

} // namespace rmt::sim
