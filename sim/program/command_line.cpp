#include "program/command_line.h"

#include <QCommandLineParser>
#include <QRegularExpression>
#include <QStringEncoder>
#include <optional>

namespace rmt::sim {

using namespace Qt::StringLiterals;

namespace {

// Groups of two hexadecimal digits joined by "-" or ":".
template <std::size_t N>
std::optional<std::array<std::uint8_t, N>> hexGroups(const QString& text) {
    const QStringList groups = text.split(QRegularExpression(u"[-:]"_s));
    if (groups.size() != qsizetype(N))
        return std::nullopt;
    std::array<std::uint8_t, N> bytes{};
    for (std::size_t i = 0; i < N; ++i) {
        bool ok = false;
        const QString& group = groups[qsizetype(i)];
        const uint value = group.toUInt(&ok, 16);
        if (!ok || group.size() != 2)
            return std::nullopt;
        bytes[i] = static_cast<std::uint8_t>(value);
    }
    return bytes;
}

std::optional<int> boundedNumber(const QString& text, int low, int high) {
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < low || value > high)
        return std::nullopt;
    return value;
}

// Text for the record, in the module's code page; at most 16 bytes.
std::optional<std::string> recordText(const QString& text) {
    QStringEncoder encoder("GBK");
    const QByteArray bytes = encoder.isValid() ? QByteArray(encoder(text)) : text.toUtf8();
    if (encoder.hasError() || bytes.size() > 16)
        return std::nullopt;
    return bytes.toStdString();
}

} // namespace

QString simHelp() {
    return uR"(Usage: reader-module-sim [options]
Emulates card-reader modules on real sockets: UDP discovery and configuration,
the TCP reader port with device ID, card frames, buzzer and relays.

Options:
  --modules N          serve N modules (default 1), module k on first address + k - 1
  --first-address A    the first module's IPv4 address (default 127.0.0.2)
  --udp-port P         the modules' UDP port (default 60000)
  --tcp-port P         the modules' reader port (default 50000)
  --mac M              the first module's MAC, as 00-90-A0-00-00-01; later ones count up
  --device-id D        the first module's device ID, as 01-0A-FF-10-01; later ones count up
  --user-name TEXT     the user name every module's record carries (at most 16 bytes)
  --password TEXT      the password every module's record carries (at most 16 bytes)
  --dhcp               the modules' records say DHCP is on
  --card-every MS      push a card to every open reader connection every MS ms (10 or more)
  --fault F            make modules misbehave (repeatable), F = KIND[=N][:REQUEST][@MODULE]
  --netns NAME         serve one module in network namespace NAME, on its own address
                       (repeatable; needs root; not with --modules or --first-address)
  --junk-from A        the address the stray datagrams of junk=RATE come from, no module's
                       (default the one after the last module's; not with --netns)
  --quiet              write no line for every frame in and out (a crowd's broadcasts
                       make millions)
  --help, --version

Faults:
)"_s + QString::fromStdString(faultSyntaxHelp())
        + uR"(
Commands on standard input:
  card NUMBER          push a card of 8 or 10 characters to every open reader connection
  card N NUMBER        the same, for module N only
  relay                print each module's relay states
  state                print each module's identity, stored and pending configuration,
                       relays, buzzer count and connections, then "end"
  quit                 stop (so does the end of standard input)

It prints "ready" once every socket listens, and every frame in and out on
standard error (a record's password bytes as 2A). Exit status: 0 after quit, 1 when a socket cannot be had, 2 for
bad usage.
)"_s;
}

SimCommandLine parseSimCommandLine(const QStringList& arguments) {
    SimCommandLine result;
    auto refuse = [&](const QString& why) {
        result.action = SimCommandLine::Action::Refuse;
        result.error = why;
        return result;
    };

    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption modules(u"modules"_s, {}, u"N"_s);
    const QCommandLineOption firstAddress(u"first-address"_s, {}, u"A"_s);
    const QCommandLineOption udpPort(u"udp-port"_s, {}, u"P"_s);
    const QCommandLineOption tcpPort(u"tcp-port"_s, {}, u"P"_s);
    const QCommandLineOption mac(u"mac"_s, {}, u"M"_s);
    const QCommandLineOption deviceId(u"device-id"_s, {}, u"D"_s);
    const QCommandLineOption userName(u"user-name"_s, {}, u"TEXT"_s);
    const QCommandLineOption password(u"password"_s, {}, u"TEXT"_s);
    const QCommandLineOption dhcp(u"dhcp"_s);
    const QCommandLineOption cardEvery(u"card-every"_s, {}, u"MS"_s);
    const QCommandLineOption fault(u"fault"_s, {}, u"F"_s);
    const QCommandLineOption netns(u"netns"_s, {}, u"NAME"_s);
    const QCommandLineOption junkFrom(u"junk-from"_s, {}, u"A"_s);
    const QCommandLineOption quiet(u"quiet"_s);
    const QCommandLineOption help(u"help"_s);
    const QCommandLineOption version(u"version"_s);
    parser.addOptions({modules, firstAddress, udpPort, tcpPort, mac, deviceId, userName, password, dhcp, cardEvery,
                       fault, netns, junkFrom, quiet, help, version});
    if (!parser.parse(arguments))
        return refuse(parser.errorText());
    if (!parser.positionalArguments().isEmpty())
        return refuse(u"unexpected argument \"%1\""_s.arg(parser.positionalArguments().first()));
    if (parser.isSet(help)) {
        result.action = SimCommandLine::Action::ShowHelp;
        return result;
    }
    if (parser.isSet(version)) {
        result.action = SimCommandLine::Action::ShowVersion;
        return result;
    }

    // A repeated single-valued option is refused rather than silently cut to its last value.
    for (const auto* single : {&modules, &firstAddress, &udpPort, &tcpPort, &mac, &deviceId, &userName, &password,
                               &cardEvery, &junkFrom})
        if (parser.values(*single).size() > 1)
            return refuse(u"--%1 given more than once"_s.arg(single->names().first()));

    ServerOptions& o = result.options;
    if (parser.isSet(modules)) {
        const auto n = boundedNumber(parser.value(modules), 1, 1000);
        if (!n)
            return refuse(u"--modules takes a number from 1 to 1000, not \"%1\""_s.arg(parser.value(modules)));
        o.modules = *n;
    }
    if (parser.isSet(firstAddress)) {
        const QHostAddress address(parser.value(firstAddress));
        if (address.protocol() != QAbstractSocket::IPv4Protocol)
            return refuse(u"--first-address takes an IPv4 address, not \"%1\""_s.arg(parser.value(firstAddress)));
        o.firstAddress = address;
    }
    if ((quint64(o.firstAddress.toIPv4Address()) + quint64(o.modules - 1)) > 0xFFFFFFFFu)
        return refuse(u"--modules runs past the last IPv4 address"_s);
    for (const auto& [option, port] : {std::pair{&udpPort, &o.udpPort}, std::pair{&tcpPort, &o.tcpPort}}) {
        if (!parser.isSet(*option))
            continue;
        const auto n = boundedNumber(parser.value(*option), 1, 65535);
        if (!n)
            return refuse(u"--%1 takes a port from 1 to 65535, not \"%2\""_s.arg(option->names().first(),
                                                                                 parser.value(*option)));
        *port = static_cast<quint16>(*n);
    }
    if (parser.isSet(mac)) {
        o.firstMac = hexGroups<6>(parser.value(mac));
        if (!o.firstMac)
            return refuse(u"--mac takes six hexadecimal pairs, as 00-90-A0-00-00-01, not \"%1\""_s.arg(parser.value(mac)));
    }
    if (parser.isSet(deviceId)) {
        o.firstDeviceId = hexGroups<5>(parser.value(deviceId));
        if (!o.firstDeviceId)
            return refuse(u"--device-id takes five hexadecimal pairs, as 01-0A-FF-10-01, not \"%1\""_s.arg(
                parser.value(deviceId)));
    }
    for (const auto& [option, target] : {std::pair{&userName, &o.userName}, std::pair{&password, &o.password}}) {
        if (!parser.isSet(*option))
            continue;
        const auto text = recordText(parser.value(*option));
        if (!text)
            return refuse(u"--%1 takes at most 16 bytes of text"_s.arg(option->names().first()));
        *target = *text;
    }
    o.dhcp = parser.isSet(dhcp);
    result.quiet = parser.isSet(quiet);
    if (parser.isSet(cardEvery)) {
        const auto n = boundedNumber(parser.value(cardEvery), 10, 86400000);
        if (!n)
            return refuse(u"--card-every takes milliseconds from 10 to 86400000, not \"%1\""_s.arg(parser.value(cardEvery)));
        o.cardEveryMs = *n;
    }
    for (const QString& text : parser.values(fault)) {
        std::string why;
        const auto setting = parseFault(text.toStdString(), why);
        if (!setting)
            return refuse(u"--fault %1: %2"_s.arg(text, QString::fromStdString(why)));
        o.faults.push_back(*setting);
    }
    o.namespaces = parser.values(netns);
    if (!o.namespaces.isEmpty() && (parser.isSet(modules) || parser.isSet(firstAddress)))
        return refuse(u"--netns serves one module per namespace on its own address: leave out --modules and --first-address"_s);
    if (o.namespaces.removeDuplicates() > 0)
        return refuse(u"--netns names a namespace twice"_s);
    const int count = o.namespaces.isEmpty() ? o.modules : int(o.namespaces.size());
    for (const FaultSetting& setting : o.faults)
        if (setting.module > count)
            return refuse(u"a fault names module %1, but there are %2"_s.arg(setting.module).arg(count));
    if (parser.isSet(junkFrom)) {
        const QHostAddress address(parser.value(junkFrom));
        if (address.protocol() != QAbstractSocket::IPv4Protocol)
            return refuse(u"--junk-from takes an IPv4 address, not \"%1\""_s.arg(parser.value(junkFrom)));
        const quint32 offset = address.toIPv4Address() - o.firstAddress.toIPv4Address();
        if (o.namespaces.isEmpty() && offset < quint32(o.modules))
            return refuse(u"--junk-from %1 is module %2's address"_s.arg(address.toString()).arg(offset + 1));
        o.junkFrom = address;
    }
    if (junkRate(o) > 0 && !o.namespaces.isEmpty())
        return refuse(u"junk is sent in the emulator's own namespace only: leave out --netns"_s);
    return result;
}

} // namespace rmt::sim
