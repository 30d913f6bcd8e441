// The real window on real sockets against the reader-module-sim program on
// loopback: free ports, the loopback broadcast 127.255.255.255, the PC on
// 127.0.0.1 and short protocol times. Modules k = 1, 2, ... of the emulator
// stand on 127.0.0.(k+1) with MAC 00-90-A0-00-00-0k and device ID
// 01-0A-FF-10-0k (both counting in hexadecimal); message boxes are recorded.
#pragma once

#include "engines/engine_parts.h"
#include "recording_notices.h"
#include "sim_process.h"

#include "app/window/form1.h"
#include "controls_by_name.h"
#include "net/qt_net.h"

#include <QStringList>
#include <memory>

namespace rmt::test {

using namespace Qt::StringLiterals;

// The protocol's waits, shortened for the tests on loopback sockets.
ProtocolTimes loopbackTimes();
// Free ports, the loopback broadcast, the PC on 127.0.0.1, loopbackTimes().
NetSettings loopbackSettings();

QString moduleIp(int k);
QString moduleMac(int k);
QString deviceId(int k);

// Starts `emulator` with `options` on these ports; its error() tells why not.
bool startEmulator(SimProcess& emulator, QStringList options, quint16 discoveryPort,
                   quint16 readerPort);

// The message boxes the window showed.
using Boxes = QList<RecordedMessage>;

// The boxes of a module that fails the window.
extern const QString kCommError;
extern const QString kCommErrorTitle;
extern const QString kConnectLost;

struct LoopbackWindow {
    // The window on loopbackTimes(), or on the times given (the module's own:
    // ProtocolTimes{}).
    explicit LoopbackWindow(const ProtocolTimes& times = loopbackTimes());

    // Serves `modules` modules with the faults (as --fault takes them).
    bool serve(int modules, const QStringList& faults = {});
    // Serves the modules `options` describe, on the window's ports. An
    // emulator serving already is stopped first, and the new one takes its ports.
    bool serveWith(const QStringList& options);

    // The controls by name, as the tests find them.
    Controls& c() { return *byName; }
    MainState& state() { return window->state(); }
    FormContext& form() { return window->context(); }
    Engines& engines() { return window->engines(); }
    const ProtocolTimes& times() const { return settings.times; }
    // Long enough for a reply tick armed now to have run, on a busy machine too.
    int pastReplyTick() const { return times().replyTick + 200; }

    // Clicks the button as the user does; false when it is disabled.
    bool click(const QString& name);
    // Runs a discovery by its button ("Command16" or "Commands") to its end.
    bool search(const QString& button);
    // The row of ip in the list, or -1.
    int rowOf(const QString& ip);
    // Chooses module k in the list as the user does; false when it is not listed.
    bool select(int k);
    // The list as "ip mac" rows, in their order.
    QStringList rows();
    // A reader connection to module k, its device ID shown; the boxes of the
    // search are cleared.
    bool connectReader(int k);
    // "SCAN", module k chosen and "Connect" clicked: the window is ready to
    // read or write module k over UDP.
    bool prepareConfig(int k);

    QString message();
    QString status();
    QString lamp(const QString& name);
    QString caption(const QString& button);
    // What module k has saved: what a read returns.
    QMap<QString, QString> stored(int k);

    NetSettings settings;
    QtNetServices net{QStringLiteral("127.0.0.1")};
    RecordingNotices notices;
    std::unique_ptr<Form1> window;
    std::unique_ptr<Controls> byName;
    std::unique_ptr<SimProcess> emulator;
};

} // namespace rmt::test
