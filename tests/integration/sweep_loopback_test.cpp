// The sweep on real sockets and timers: a typed loopback network with two
// listening hosts among 253 that refuse.
#include "engines/engine_parts.h"
#include "free_port.h"
#include "list_rows.h"
#include "loopback_window.h"

#include <QElapsedTimer>
#include <QTest>
#include <memory>

using namespace rmt::test;

namespace {

// One emulated module on address, with the reader port the window probes.
std::unique_ptr<SimProcess> module(const QString& address, quint16 readerPort) {
    auto sim = std::make_unique<SimProcess>();
    if (!startEmulator(*sim, {u"--first-address"_s, address}, freePort(), readerPort))
        qFatal("emulator on %s: %s", qPrintable(address), qPrintable(sim->error()));
    return sim;
}

} // namespace

class SweepLoopbackTest : public QObject {
    Q_OBJECT
private slots:
    void typedNetworkListsExactlyTheListeningHosts() {
        LoopbackWindow w;
        const auto first = module(u"127.0.0.5"_s, w.settings.readerPort);
        const auto second = module(u"127.0.0.201"_s, w.settings.readerPort);
        rmt::test::Controls& c = w.c();
        const QList<RecordedMessage>& messages = w.notices.messages;
        c.option(u"SweepTypedNet"_s).setChecked(true);
        c.text(u"Textdip1"_s).setText(u"127"_s);
        c.text(u"Textdip2"_s).setText(u"0"_s);
        c.text(u"Textdip3"_s).setText(u"0"_s);
        c.text(u"SweepFirstHost"_s).setText(u"2"_s);
        // Long enough that waiting it out per host would take minutes: every
        // probe here resolves, so the sweep must move on as soon as it does.
        c.text(u"SweepTime"_s).setText(u"1000"_s);
        c.check(u"Check2"_s).click();
        c.check(u"Check3"_s).click();

        QElapsedTimer clock;
        clock.start();
        c.button(u"Commands"_s).click();
        QTRY_VERIFY_WITH_TIMEOUT(!messages.isEmpty(), 30000);
        const qint64 elapsed = clock.elapsed();

        QCOMPARE(messages, (QList<RecordedMessage>{{u"scan completed！"_s, u"warning"_s}}));
        QVERIFY2(elapsed < 20000, qPrintable(u"%1 ms"_s.arg(elapsed)));
        QCOMPARE(listRows(c.list(u"ListIP"_s)), (QStringList{u"127.0.0.5"_s, u"127.0.0.201"_s}));
        QCOMPARE(listRows(c.list(u"ListMAC"_s)), (QStringList{QString(), QString()}));
        QVERIFY(c.label(u"SweepStatus"_s).text().startsWith(u"IP list：scan completed, 2 found in "_s));
        // Probes are closed at once and carry nothing, not even a device-ID request.
        for (SimProcess* sim : {first.get(), second.get()}) {
            QCOMPARE(sim->state().value(0).module.value(u"connections"_s), u"0"_s);
            QVERIFY2(!sim->errorText().contains(u"TCP received"_s), qPrintable(sim->errorText()));
        }
        QVERIFY(!w.engines().parts().winsock1().isConnected());
        QVERIFY(!w.engines().parts().timerout().isEnabled());
        QVERIFY(!w.engines().parts().sweep.sweepRunning());

        // A listed host is a device entry like any other: in the reader
        // context ("Search Device" enters it, but would clear the list first)
        // choosing its row opens the reader connection to it.
        w.engines().parts().session.readerContext = true;
        c.list(u"ListIP"_s).setCurrentRow(1);
        QTRY_VERIFY(messages.contains({u"equipment connect success！"_s, u"warning"_s}));
        QTRY_VERIFY2(second->errorText().contains(u"TCP received from 127.0.0.1:"_s) &&
                         second->errorText().contains(u": 01 FF FF FF"_s),
                     qPrintable(second->errorText()));
        QCOMPARE(second->state().value(0).module.value(u"connections"_s), u"1"_s);
        QCOMPARE(w.engines().parts().winsock1().remoteHost(), u"127.0.0.201"_s);
    }
};

QTEST_MAIN(SweepLoopbackTest)
#include "sweep_loopback_test.moc"
