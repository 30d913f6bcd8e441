#include "app/window/command_line.h"

#include "protocol/address_text.h"

namespace rmt {

using namespace Qt::StringLiterals;

bool isDottedIpv4(const QString& text) {
    return ipv4QuadOf(text.toStdString()).has_value();
}

CommandLine parseCommandLine(const QStringList& arguments) {
    CommandLine line;
    auto refuse = [&line](const QString& why) {
        line.action = CommandLine::Action::Refuse;
        line.error = why;
        return line;
    };
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& arg = arguments[i];
        QString option = arg;
        QString value;
        bool hasValue = false;
        if (const qsizetype eq = arg.indexOf(u'='); arg.startsWith(u"--"_s) && eq > 0) {
            option = arg.left(eq);
            value = arg.mid(eq + 1);
            hasValue = true;
        }
        auto takeValue = [&]() -> bool {
            if (hasValue)
                return true;
            if (i + 1 >= arguments.size())
                return false;
            value = arguments[++i];
            return true;
        };
        if (option == u"-h"_s || option == u"--help"_s) {
            line.action = CommandLine::Action::ShowHelp;
            return line;
        }
        if (option == u"-v"_s || option == u"--version"_s) {
            line.action = CommandLine::Action::ShowVersion;
            return line;
        }
        if (option == u"--demo"_s) {
            line.demo = true;
        } else if (option == u"--defaults"_s) {
            line.builtInDefaults = true;
        } else if (option == u"--broadcast"_s || option == u"--local-ip"_s) {
            if (!takeValue())
                return refuse(u"%1 needs an address, for example %1 192.168.0.255"_s.arg(option));
            const std::optional<std::string> address = ipv4Of(value.toStdString());
            if (!address)
                return refuse(u"%1: \"%2\" is not a dotted IPv4 address such as 192.168.0.255"_s
                                  .arg(option, value));
            // Written without leading zeros, which a socket layer may read as octal.
            (option == u"--broadcast"_s ? line.broadcastAddress : line.localAddress) =
                QString::fromStdString(*address);
            line.broadcastGiven = line.broadcastGiven || option == u"--broadcast"_s;
        } else {
            return refuse(u"unknown option \"%1\" (try --help)"_s.arg(arg));
        }
    }
    return line;
}

QString commandLineHelp(const QString& programName) {
    return uR"(Usage: %1 [options]

Discover, configure and test card reader modules on the local network.

Options:
  --broadcast ADDRESS  search and configure on this broadcast address only,
                       remembered for the next runs (default: through every
                       adapter that is up, to its broadcast address and to
                       %2)
  --local-ip ADDRESS   the PC's own address to show and to sweep
                       (default: the first non-loopback IPv4 address)
  --defaults           start with the built-in settings for this run: the
                       remembered ones are neither used nor changed
  --demo               start three simulated modules on loopback and work
                       with them (broadcast 127.255.255.255, PC 127.0.0.1)
  -h, --help           show this help and exit
  -v, --version        show the version and exit
)"_s.arg(programName, QString::fromLatin1(kDefaultBroadcast));
}

} // namespace rmt
