/*
 * Builds the report lines from the server's current state and returns them without printing. Both
 * reports walk the modules by index and number them from 1; small helpers turn addresses, byte
 * groups and relay masks into text. Nothing is cached, so each call shows the state at that
 * moment.
 */
#include "program/state_report.h"

#include "common/bytes.h"
#include "server/module_server.h"


namespace rmt::sim {

using namespace Qt::StringLiterals;

namespace {

QString hex(Bytes bytes, char separator = '-') { return QString::fromStdString(hexGroups(bytes, separator)); }

QString dotted(const Ipv4& address) {
    return u"%1.%2.%3.%4"_s.arg(address[0]).arg(address[1]).arg(address[2]).arg(address[3]);
}

// Works on the raw bytes, whatever their encoding: "a b" becomes "a%20b". The result is plain
// ASCII, so reading it as Latin-1 loses nothing.
QString text(const std::string& bytes) {
    return QString::fromLatin1(QByteArray::fromStdString(bytes).toPercentEncoding());
}

// Reads only the size of the password, so its characters stay out of the report.
QString configLine(const QString& label, int k, const ModuleConfig& c) {
    return u"%1 %2 mode=%3 port=%4 local=%5 remote=%6 gateway=%7 mask=%8 baud=%9"_s.arg(label)
               .arg(k)
               .arg(c.workMode)
               .arg(c.port)
               .arg(dotted(c.localIp), dotted(c.remoteIp), dotted(c.gateway), dotted(c.subnetMask),
                    QString::fromStdString(hexByte(c.baudCode)))
         + u" keep-alive=%1 pppoe=%2 dhcp=%3 id=%4 user-name=%5 password-length=%6"_s.arg(c.keepAlive)
               .arg(c.pppoe)
               .arg(c.dhcp)
               .arg(hex(c.idBytes), text(c.userName))
               .arg(c.password.size());
}

// Bit k-1 stands for relay k: 0x82 has bits 1 and 7 set and gives "2 8", and 0 gives "none".
QString openRelays(std::uint8_t mask) {
    QStringList open;
    for (int k = 1; k <= 8; ++k)
        if (mask & (1u << (k - 1)))
            open.append(QString::number(k));
    return open.isEmpty() ? u"none"_s : open.join(u' ');
}

} // namespace

QStringList relayReport(ModuleServer& server) {
    QStringList lines;
    for (int i = 0; i < server.moduleCount(); ++i) {
        const std::uint8_t mask = server.module(i).relayMask();
        lines.append(u"module %1 relays %2 open %3"_s.arg(i + 1).arg(QString::fromStdString(hexByte(mask)),
                                                                   openRelays(mask)));
    }
    return lines;
}

QStringList stateReport(ModuleServer& server) {
    QStringList lines;
    for (int i = 0; i < server.moduleCount(); ++i) {
        const Module& m = server.module(i);
        const QString netns = server.moduleNamespace(i);
        // The device ID comes from the stored configuration, the MAC from the module's identity.
        // An empty namespace name is shown as "-" so that the field is never blank.
        lines.append(u"module %1 ip=%2 mac=%3 device-id=%4 relays=%5 buzzer=%6 connections=%7 listening=%8 netns=%9"_s
                         .arg(i + 1)
                         .arg(server.moduleAddress(i).toString(), hex(m.identity().mac), hex(m.storedConfig().idBytes),
                              QString::fromStdString(hexByte(m.relayMask())))
                         .arg(m.buzzerCount())
                         .arg(server.openConnections(i))
                         .arg(server.listening(i) ? u"yes"_s : u"no"_s, netns.isEmpty() ? u"-"_s : netns));
        lines.append(configLine(u"stored"_s, i + 1, m.storedConfig()));
        lines.append(configLine(u"pending"_s, i + 1, m.pendingConfig()));
    }
    // Marks the end for a program reading the output, as the length varies: two modules give 3 * 2
    // + 1 = 7 lines.
    lines.append(u"end"_s);
    return lines;
}

} // namespace rmt::sim
