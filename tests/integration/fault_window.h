// The real window on real sockets against reader-module-sim told to
// misbehave: modules k = 1, 2, ... on 127.0.0.(k+1), MAC 00-90-A0-00-00-0k,
// each with the faults the test names; message boxes are recorded.
#pragma once

#include "free_port.h"
#include "recording_notices.h"
#include "sim_process.h"

#include "app/form1.h"
#include "net/qt_net.h"

#include <QTest>
#include <memory>

namespace rmt::test {

using namespace Qt::StringLiterals;

inline QString moduleIp(int k) {
    return u"127.0.0.%1"_s.arg(k + 1);
}
inline QString moduleMac(int k) {
    return u"00-90-A0-00-00-%1"_s.arg(k, 2, 16, QChar(u'0')).toUpper();
}
inline QString deviceId(int k) {
    return u"01-0A-FF-10-%1"_s.arg(k, 2, 16, QChar(u'0')).toUpper();
}

// The message boxes the window showed.
using Boxes = QList<RecordedMessage>;

inline const QString kCommError = u"通信错误！"_s;
inline const QString kCommErrorTitle = u"提示"_s;
inline const QString kConnectLost =
    u"And equipment connect lost, please confirm equipment network mode and IP is correct, from "
    u"the rev. Equipment"_s;

struct FaultWindow {
    FaultWindow() {
        settings.broadcastAddress = u"127.255.255.255"_s;
        settings.discoveryPort = freePort();
        settings.localPort = freePort();
        settings.readerPort = freePort();
        settings.localAddress = u"127.0.0.1"_s;
        window = std::make_unique<Form1>(net, notices, settings);
    }

    // Serves `modules` modules with the faults (as --fault takes them). An
    // emulator serving already is stopped first, and the new one takes its ports.
    bool serve(int modules, const QStringList& faults = {}) {
        emulator = std::make_unique<SimProcess>();
        QStringList arguments{u"--modules"_s,  QString::number(modules),
                              u"--udp-port"_s, QString::number(settings.discoveryPort),
                              u"--tcp-port"_s, QString::number(settings.readerPort)};
        for (const QString& fault : faults)
            arguments << u"--fault"_s << fault;
        return emulator->start(arguments);
    }

    Controls& c() { return window->controls(); }
    MainState& state() { return window->state(); }
    FormContext& form() { return window->context(); }
    Engines& engines() { return window->engines(); }

    bool click(const QString& name) {
        if (!c().button(name).isEnabled())
            return false;
        c().button(name).click();
        return true;
    }
    // Runs a discovery by its button ("Command16" or "Commands") to its end.
    bool search(const QString& button) {
        if (button == u"Commands"_s && !c().check(u"Check3"_s).isChecked())
            c().check(u"Check3"_s).click();
        return click(button) && QTest::qWaitFor([this] { return !engines().search.discoveryOpen(); }, 5000);
    }
    int rowOf(const QString& ip) {
        QListWidget& ips = c().list(u"ListIP"_s);
        for (int i = 0; i < ips.count(); ++i)
            if (ips.item(i)->text() == ip)
                return i;
        return -1;
    }
    // Chooses module k in the list as the user does; false when it is not listed.
    bool select(int k) {
        const int row = rowOf(moduleIp(k));
        if (row < 0)
            return false;
        c().list(u"ListIP"_s).setCurrentRow(row);
        return true;
    }
    // The list as "ip mac" rows, in their order.
    QStringList rows() {
        QListWidget& ips = c().list(u"ListIP"_s);
        QListWidget& macs = c().list(u"ListMAC"_s);
        QStringList out;
        for (int i = 0; i < std::max(ips.count(), macs.count()); ++i)
            out << (i < ips.count() ? ips.item(i)->text() : u"-"_s) + u' ' +
                       (i < macs.count() ? macs.item(i)->text() : u"-"_s);
        return out;
    }
    // A reader connection to module k, its device ID shown; the boxes of the
    // search are cleared.
    bool connectReader(int k) {
        if (!search(u"Command16"_s))
            return false;
        notices.messages.clear();
        c().label(u"ID0"_s).clear();
        return select(k) &&
               QTest::qWaitFor([this, k] { return c().label(u"ID0"_s).text() == deviceId(k); },
                               5000);
    }
    // "SCAN", module k chosen and "Connect" clicked: the window is ready to
    // read or write module k over UDP.
    bool prepareConfig(int k) {
        return search(u"Commands"_s) && select(k) && click(u"peizhi"_s) &&
               c().button(u"peizhi"_s).text() == u"CONFIG"_s;
    }

    QString message() { return c().label(u"message"_s).text(); }
    QString status() { return c().statusBox(u"txtReceive"_s).text(); }
    QString lamp(const QString& name) { return Lamp::colorName(c().lamp(name).color()); }
    QString caption(const QString& button) { return c().button(button).text(); }
    QMap<QString, QString> stored(int k) { return emulator->state().value(k - 1).stored; }

    NetSettings settings;
    QtNetServices net{u"127.0.0.1"_s};
    RecordingNotices notices;
    std::unique_ptr<Form1> window;
    std::unique_ptr<SimProcess> emulator;
};

} // namespace rmt::test
