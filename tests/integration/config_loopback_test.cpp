// Reading and writing a module's configuration with the real window on real
// sockets, against the module emulator program on loopback.
#include "engines/engine_parts.h"
#include "loopback_window.h"

#include <QTest>

using namespace rmt;
using namespace rmt::test;

namespace {

// One module on 127.0.0.2 whose record carries a user name and a password.
bool startModule(LoopbackWindow& w) {
    return w.serveWith({u"--first-address"_s, moduleIp(1), u"--mac"_s, moduleMac(1),
                        u"--user-name"_s, u"张三"_s, u"--password"_s, u"hidden-secret"_s});
}

void setInputs(LoopbackWindow& w, const QString& family, const QStringList& parts) {
    for (int i = 0; i < parts.size(); ++i)
        w.c().text(family + QString::number(i + 1)).setText(parts[i]);
}

// "SCAN" finds the module; it is selected in the configuration context.
void scanAndSelect(LoopbackWindow& w) {
    QVERIFY(w.search(u"Commands"_s));
    QCOMPARE(w.rows(), QStringList{moduleIp(1) + u' ' + moduleMac(1)});
    QVERIFY(w.select(1));
}

// "Read Config" shows the record, and it is the one expected.
void readConfig(LoopbackWindow& w, const QString& expected) {
    QVERIFY(w.click(u"Command9"_s));
    QVERIFY2(QTest::qWaitFor([&w] { return w.message().contains(u"PPP0E"_s); }, 3000),
             "no configuration shown within 3 s");
    QCOMPARE(w.message(), expected);
}

// The Device Setting and ID CONFIG inputs of a new configuration.
void typeNewConfiguration(LoopbackWindow& w) {
    setInputs(w, u"IP"_s, {u"10"_s, u"1"_s, u"2"_s, u"3"_s});
    setInputs(w, u"SM"_s, {u"255"_s, u"255"_s, u"0"_s, u"0"_s});
    setInputs(w, u"GW"_s, {u"10"_s, u"1"_s, u"0"_s, u"1"_s});
    setInputs(w, u"FIP"_s, {u"10"_s, u"1"_s, u"0"_s, u"99"_s});
    w.c().combo(u"port"_s).setEditText(u"4001"_s);
    w.c().combo(u"workways"_s).setCurrentIndex(2); // UDP Client
    w.c().check(u"Checkxin"_s).setChecked(false);
    w.c().check(u"CheckIDC"_s).setChecked(true);
    setInputs(w, u"TextID"_s, {u"12"_s, u"34"_s, u"56"_s, u"78"_s, u"9a"_s});
}

// The module's saved settings after typeNewConfiguration and a write.
void checkStoredNewConfiguration(LoopbackWindow& w) {
    QCOMPARE(w.emulator->state().size(), 1);
    const QMap<QString, QString> stored = w.stored(1);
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
    QVERIFY2(startModule(w), qPrintable(w.emulator->error()));
    scanAndSelect(w);
    QVERIFY(w.click(u"peizhi"_s));
    QCOMPARE(w.caption(u"peizhi"_s), u"CONFIG"_s);

    // A fresh module serves on the port its record names.
    readConfig(w, u"Operation Mode: TCP Server\r\nPort Number:%1\r\nLocalIP:127.0.0.2\r\n"
                  u"Remote IP:127.0.0.88\r\nGateway:127.0.0.1\r\nSubnet:255.255.255.0\r\n"
                  u"用户名:张三\r\n密码:******\r\nMAC: 00-90-A0-00-00-01\r\nDHCP Disable\r\n"
                  u"PPP0E Disable\r\n"_s.arg(w.settings.readerPort));

    typeNewConfiguration(w);
    QVERIFY(w.click(u"peizhi"_s));
    QTRY_COMPARE_WITH_TIMEOUT(w.status(), u"save configuration  success "_s, 10000);
    QCOMPARE(w.engines().parts().write.configStep(), std::int16_t(-1));
    // "Read Config" starts nothing until the write's own read-back is over.
    QTRY_COMPARE_WITH_TIMEOUT(w.c().label(u"WriteProgress"_s).text(),
                              u"verified: the module holds what was written"_s, 5000);

    readConfig(w, u"Operation Mode: UDP Client mode\r\nPort Number:4001\r\nLocalIP:10.1.2.3\r\n"
                  u"Remote IP:10.1.0.99\r\nGateway:10.1.0.1\r\nSubnet:255.255.0.0\r\n"
                  u"用户名:张三\r\n密码:******\r\nMAC: 00-90-A0-00-00-01\r\nDHCP Disable\r\n"
                  u"PPP0E Disable\r\n"_s);
    checkStoredNewConfiguration(w);
    QVERIFY(w.notices.messages.isEmpty());
}

void ConfigLoopbackTest::writesOverTcp() {
    LoopbackWindow w;
    QVERIFY2(startModule(w), qPrintable(w.emulator->error()));
    scanAndSelect(w);
    w.c().check(u"Check2"_s).click(); // direct ip: the items go over the connection
    QVERIFY(w.click(u"peizhi"_s));
    QTRY_COMPARE_WITH_TIMEOUT(w.caption(u"peizhi"_s), u"CONFIG"_s, 3000);
    // past the connect time-out, which the connection has ended
    QTest::qWait(w.times().connectTimeout + 500);
    QVERIFY(w.engines().parts().winsock1().isConnected());

    typeNewConfiguration(w);
    QVERIFY(w.click(u"peizhi"_s));
    // Over TCP every acknowledgement is taken when its step's wait has run out.
    QTRY_COMPARE_WITH_TIMEOUT(w.status(), u"save configuration  success "_s, 40000);
    checkStoredNewConfiguration(w);
    QCOMPARE(w.notices.messages,
             (QList<RecordedMessage>{{u"equipment connect success！"_s, u"warning"_s}}));
}

QTEST_MAIN(ConfigLoopbackTest)
#include "config_loopback_test.moc"
