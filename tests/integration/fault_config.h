// What the configuration fault tests share: the record an untouched module
// shows, a write with the ID CONFIG bytes, and module 2 read or written in
// full after module 1 failed, which shows that the window still works.
#pragma once

#include "loopback_window.h"

#include <QTest>

namespace rmt::test {

inline const QString kSaved = u"save configuration  success "_s;

// The record module k shows when nothing has changed it.
inline QString freshRecord(int k, quint16 port) {
    return u"Operation Mode: TCP Server\r\nPort Number:%1\r\nLocalIP:%2\r\nRemote IP:127.0.0.88\r\n"
           u"Gateway:127.0.0.1\r\nSubnet:255.255.255.0\r\nMAC: %3\r\nDHCP Disable\r\n"
           u"PPP0E Disable\r\n"_s.arg(port)
               .arg(moduleIp(k), moduleMac(k));
}

// Starts a write to the selected module with the ID CONFIG bytes.
inline bool startWrite(LoopbackWindow& w) {
    w.c().check(u"CheckIDC"_s).setChecked(true);
    w.c().text(u"TextID1"_s).setText(u"12"_s);
    return w.click(u"peizhi"_s);
}

// "direct ip" ticked and "Connect" clicked for module 1: connected, and the
// device ID its reader sends on connecting shown.
inline bool connectForWrite(LoopbackWindow& w) {
    w.c().label(u"ID0"_s).clear();
    return w.click(u"peizhi"_s) && QTest::qWaitFor(
                                       [&w] {
                                           return w.caption(u"peizhi"_s) == u"CONFIG"_s &&
                                                  w.c().label(u"ID0"_s).text() == deviceId(1);
                                       },
                                       5000);
}

// Module 2 is read or written in full after module 1 failed.
inline void secondModuleWorks(LoopbackWindow& w, bool write) {
    // The write to module 1 is over, its read-back included: the lists are
    // the user's again.
    QTRY_VERIFY_WITH_TIMEOUT(w.c().list(u"ListIP"_s).isEnabled(), 20000);
    w.notices.messages.clear();
    QVERIFY(w.select(2));
    QVERIFY(w.click(u"peizhi"_s));
    QCOMPARE(w.caption(u"peizhi"_s), u"CONFIG"_s);
    if (write) {
        w.c().statusBox(u"txtReceive"_s).clear(); // so the success below is module 2's
        QVERIFY(startWrite(w));
        QTRY_COMPARE_WITH_TIMEOUT(w.status(), kSaved, 10000);
        QCOMPARE(w.stored(2).value(u"id"_s), u"12-FF-FF-FF-FF"_s);
    } else {
        QVERIFY(w.click(u"Command9"_s));
        QTRY_COMPARE_WITH_TIMEOUT(w.message(), freshRecord(2, w.settings.readerPort), 5000);
    }
    QCOMPARE(w.notices.messages, Boxes{});
}

} // namespace rmt::test
