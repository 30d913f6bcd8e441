#include "app/window/demo_start.h"

#include "app/widgets/notices.h"
#include "app/widgets/window_texts.h"
#include "app/window/port_holder.h"
#include "protocol/module_values.h"

#include <QUdpSocket>

namespace rmt {

using namespace Qt::StringLiterals;

namespace {

// The emulator binds the port on the wildcard address, sharing it as this
// socket does: what refuses this one refuses the emulator on every address.
bool udpPortHeld(quint16 port) {
    QUdpSocket probe;
    return !probe.bind(QHostAddress::AnyIPv4, port, QUdpSocket::ShareAddress) &&
           probe.error() == QAbstractSocket::AddressInUseError;
}

} // namespace

bool startDemo(DemoModules& demo, Notices& notices, QString* why) {
    if (!udpPortHeld(kDiscoveryPort))
        return demo.start(why);
    const QString holder = udpPortHolder(kDiscoveryPort);
    *why = u"UDP port %1 is held by %2"_s.arg(kDiscoveryPort)
               .arg(holder.isEmpty() ? u"another program"_s : holder);
    const QString text =
        holder.isEmpty()
            ? WindowText::tr("The demo cannot start its modules: another program holds UDP port "
                             "%1, on which the modules answer. Close that program, then start "
                             "the demo again.")
                  .arg(kDiscoveryPort)
            : WindowText::tr("The demo cannot start its modules: %1 holds UDP port %2, on which "
                             "the modules answer. Close that program, then start the demo again.")
                  .arg(holder)
                  .arg(kDiscoveryPort);
    notices.message(text, shown(QT_TRANSLATE_NOOP("WindowText", "warning")));
    return false;
}

} // namespace rmt
