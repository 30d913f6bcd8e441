// Writing a configuration over the connection ("direct ip") to a module that
// closes the connection in the middle of the write.
#include "engines/engine_parts.h"
#include "fault_config.h"

using namespace rmt;
using namespace rmt::test;

namespace {

const QString kNoConnection = u"There is no open connection to the module: click \"Connect\" and "
                              u"wait until the button reads \"CONFIG\"."_s;

} // namespace

class FaultWriteTcpTest : public QObject {
    Q_OBJECT
private slots:
    void moduleClosesMidWrite();
};

// The module answers the device-ID request, the read of its settings that
// comes before the first item, and the first item, then closes.
// The close itself is not told; the next item cannot go and says so, and no
// success is shown. A new "Connect" reaches the module again.
void FaultWriteTcpTest::moduleClosesMidWrite() {
    LoopbackWindow w;
    QVERIFY2(w.serve(1, {u"close-after=3@1"_s}), qPrintable(w.emulator->error()));
    QVERIFY(w.search(u"Commands"_s) && w.select(1));
    w.c().check(u"Check2"_s).click();
    QVERIFY(connectForWrite(w));
    w.notices.messages.clear();

    QVERIFY(startWrite(w));
    QTRY_VERIFY_WITH_TIMEOUT(!w.engines().parts().winsock1().isConnected(), 5000);
    QCOMPARE(w.caption(u"peizhi"_s), u"Connect"_s);
    QTRY_COMPARE_WITH_TIMEOUT(w.notices.messages, (Boxes{{kNoConnection, u"warning"_s}}), 5000);
    QCOMPARE(w.status(), u"ID Config success"_s);
    QCOMPARE(w.stored(1).value(u"id"_s), u"01-0A-FF-10-01"_s);
    QTest::qWait(w.times().itemStep + 500); // nothing more comes of the broken write
    QCOMPARE(w.notices.messages.size(), 1);

    w.notices.messages.clear();
    QVERIFY(connectForWrite(w));
    QCOMPARE(w.notices.messages, (Boxes{{u"equipment connect success！"_s, u"warning"_s}}));
}

QTEST_MAIN(FaultWriteTcpTest)
#include "fault_write_tcp_test.moc"
