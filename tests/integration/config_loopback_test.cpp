// Reading and writing a module's configuration with the real window on real
// sockets, against the module emulator program on loopback.
#include "app/form1.h"
#include "free_port.h"
#include "net/qt_net.h"
#include "recording_notices.h"
#include "sim_process.h"

#include <QTest>

using namespace rmt;
using namespace rmt::test;
using namespace Qt::StringLiterals;

namespace {

const QString kModuleIp = u"127.0.0.2"_s;
const QString kModuleMac = u"00-90-A0-00-00-01"_s;

struct LoopbackWindow {
    LoopbackWindow() : udpPort(freePort()), tcpPort(freePort()), window(net, notices, settings()) {}

    // One module on 127.0.0.2 whose record carries a user name and a password.
    bool startEmulator() {
        return emulator.start({u"--first-address"_s, kModuleIp, u"--udp-port"_s,
                               QString::number(udpPort), u"--tcp-port"_s, QString::number(tcpPort),
                               u"--mac"_s, kModuleMac, u"--user-name"_s, u"张三"_s, u"--password"_s,
                               u"hidden-secret"_s});
    }
    // What the module has saved: what a read returns.
    QMap<QString, QString> stored() {
        const QList<SimModuleState> modules = emulator.state();
        return modules.size() == 1 ? modules[0].stored : QMap<QString, QString>();
    }

    NetSettings settings() {
        NetSettings s;
        s.broadcastAddress = u"127.255.255.255"_s;
        s.discoveryPort = udpPort;
        s.localPort = freePort();
        s.readerPort = tcpPort;
        s.localAddress = u"127.0.0.1"_s;
        return s;
    }
    Controls& c() { return window.controls(); }
    void click(const QString& name) {
        QVERIFY2(c().button(name).isEnabled(), qPrintable(name));
        c().button(name).click();
    }
    void setInputs(const QString& family, const QStringList& parts) {
        for (int i = 0; i < parts.size(); ++i)
            c().text(family + QString::number(i + 1)).setText(parts[i]);
    }
    QString message() { return c().label(u"message"_s).text(); }
    QString status() { return c().statusBox(u"txtReceive"_s).text(); }

    quint16 udpPort, tcpPort;
    SimProcess emulator;
    QtNetServices net{u"127.0.0.1"_s};
    RecordingNotices notices;
    Form1 window;
};

// "SCAN" finds the module; it is selected in the configuration context.
void scanAndSelect(LoopbackWindow& w) {
    w.c().check(u"Check3"_s).click();
    w.click(u"Commands"_s);
    QTRY_COMPARE_WITH_TIMEOUT(w.c().list(u"ListMAC"_s).count(), 1, 3000);
    QTRY_VERIFY_WITH_TIMEOUT(!w.window.engines().search.discoveryOpen(), 3000);
    QCOMPARE(w.c().list(u"ListIP"_s).item(0)->text(), kModuleIp);
    QCOMPARE(w.c().list(u"ListMAC"_s).item(0)->text(), kModuleMac);
    w.c().list(u"ListIP"_s).setCurrentRow(0);
}

QString readConfig(LoopbackWindow& w) {
    w.click(u"Command9"_s);
    if (!QTest::qWaitFor([&w] { return w.message().contains(u"PPP0E"_s); }, 3000))
        qWarning("no configuration shown within 3 s");
    return w.message();
}

// The Device Setting and ID CONFIG inputs of a new configuration.
void typeNewConfiguration(LoopbackWindow& w) {
    w.setInputs(u"IP"_s, {u"10"_s, u"1"_s, u"2"_s, u"3"_s});
    w.setInputs(u"SM"_s, {u"255"_s, u"255"_s, u"0"_s, u"0"_s});
    w.setInputs(u"GW"_s, {u"10"_s, u"1"_s, u"0"_s, u"1"_s});
    w.setInputs(u"FIP"_s, {u"10"_s, u"1"_s, u"0"_s, u"99"_s});
    w.c().combo(u"port"_s).setEditText(u"4001"_s);
    w.c().combo(u"workways"_s).setCurrentIndex(2); // UDP Client
    w.c().check(u"Checkxin"_s).setChecked(false);
    w.c().check(u"CheckIDC"_s).setChecked(true);
    w.setInputs(u"TextID"_s, {u"12"_s, u"34"_s, u"56"_s, u"78"_s, u"9a"_s});
}

// The module's saved settings after typeNewConfiguration and a write.
void checkStoredNewConfiguration(LoopbackWindow& w) {
    const QMap<QString, QString> stored = w.stored();
    const std::pair<QString, QString> expected[] = {
        {u"mode"_s, u"4"_s},           {u"port"_s, u"4001"_s},        {u"local"_s, u"10.1.2.3"_s},
        {u"remote"_s, u"10.1.0.99"_s}, {u"gateway"_s, u"10.1.0.1"_s}, {u"mask"_s, u"255.255.0.0"_s},
        {u"baud"_s, u"20"_s},          {u"keep-alive"_s, u"0"_s},     {u"pppoe"_s, u"0"_s},
        {u"id"_s, u"12-34-56-78-9A"_s}};
    for (const auto& [key, value] : expected)
        QCOMPARE(stored.value(key), value);
}

} // namespace

class ConfigLoopbackTest : public QObject {
    Q_OBJECT
private slots:
    void readsWritesAndReadsBackOverUdp();
    void writesOverTcp();
};

void ConfigLoopbackTest::readsWritesAndReadsBackOverUdp() {
    LoopbackWindow w;
    QVERIFY2(w.startEmulator(), qPrintable(w.emulator.error()));
    scanAndSelect(w);
    w.click(u"peizhi"_s);
    QCOMPARE(w.c().button(u"peizhi"_s).text(), u"CONFIG"_s);

    // A fresh module serves on the port its record names.
    QCOMPARE(readConfig(w),
             u"Operation Mode: TCP Server\r\nPort Number:%1\r\nLocalIP:127.0.0.2\r\n"
             u"Remote IP:127.0.0.88\r\nGateway:127.0.0.1\r\nSubnet:255.255.255.0\r\n"
             u"用户名:张三\r\n密码:******\r\nMAC: 00-90-A0-00-00-01\r\nDHCP Disable\r\n"
             u"PPP0E Disable\r\n"_s.arg(w.tcpPort));

    typeNewConfiguration(w);
    w.click(u"peizhi"_s);
    QTRY_COMPARE_WITH_TIMEOUT(w.status(), u"save configuration  success "_s, 10000);
    QCOMPARE(w.window.engines().write.configStep(), std::int16_t(-1));

    QCOMPARE(readConfig(w),
             u"Operation Mode: UDP Client mode\r\nPort Number:4001\r\nLocalIP:10.1.2.3\r\n"
             u"Remote IP:10.1.0.99\r\nGateway:10.1.0.1\r\nSubnet:255.255.0.0\r\n"
             u"用户名:张三\r\n密码:******\r\nMAC: 00-90-A0-00-00-01\r\nDHCP Disable\r\n"
             u"PPP0E Disable\r\n"_s);
    checkStoredNewConfiguration(w);
    QVERIFY(w.notices.messages.isEmpty());
}

void ConfigLoopbackTest::writesOverTcp() {
    LoopbackWindow w;
    QVERIFY2(w.startEmulator(), qPrintable(w.emulator.error()));
    scanAndSelect(w);
    w.c().check(u"Check2"_s).click(); // direct ip: the items go over the connection
    w.click(u"peizhi"_s);
    QTRY_COMPARE_WITH_TIMEOUT(w.c().button(u"peizhi"_s).text(), u"CONFIG"_s, 3000);
    QTest::qWait(1200); // past the connect time-out, which the connection has ended
    QVERIFY(w.window.engines().winsock1().isConnected());

    typeNewConfiguration(w);
    w.click(u"peizhi"_s);
    // Over TCP every acknowledgement is taken when its step's wait has run out.
    QTRY_COMPARE_WITH_TIMEOUT(w.status(), u"save configuration  success "_s, 40000);
    checkStoredNewConfiguration(w);
    QCOMPARE(w.notices.messages,
             (QList<RecordedMessage>{{u"equipment connect success！"_s, u"warning"_s}}));
}

QTEST_MAIN(ConfigLoopbackTest)
#include "config_loopback_test.moc"
