// --demo starts three emulated modules beside the window, on the real ports of
// 127.0.0.2 to 127.0.0.4, and they go when the window goes; a box tells
// when another program holds the modules' UDP port.
#include "app/widgets/window_language.h"
#include "app/window/demo_start.h"
#include "recording_notices.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QTcpSocket>
#include <QTest>
#include <QUdpSocket>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The device-ID reply of the reader at `host`, or empty when none answers.
QByteArray deviceIdReply(const QString& host) {
    QTcpSocket reader;
    reader.connectToHost(host, 50000);
    if (!reader.waitForConnected(500))
        return {};
    reader.write(QByteArray::fromHex("01ffffff"));
    QByteArray reply;
    while (reply.size() < 6 && reader.waitForReadyRead(1000))
        reply += reader.readAll();
    return reply;
}

} // namespace

class DemoTest : public QObject {
    Q_OBJECT
private slots:
    void modulesLiveAndDieWithTheWindow() {
        QProcess tool;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        tool.setProcessEnvironment(env);
        tool.setProcessChannelMode(QProcess::MergedChannels);
        tool.start(QStringLiteral(RMT_TOOL_PROGRAM), {u"--demo"_s});
        QVERIFY(tool.waitForStarted(5000));

        QTRY_COMPARE_WITH_TIMEOUT(deviceIdReply(u"127.0.0.2"_s).size(), 6, 10000);
        QCOMPARE(deviceIdReply(u"127.0.0.4"_s).mid(1), QByteArray::fromHex("010aff1003"));

        tool.terminate();
        QVERIFY(tool.waitForFinished(5000));
        QTRY_VERIFY_WITH_TIMEOUT(deviceIdReply(u"127.0.0.2"_s).isEmpty(), 5000);
    }

    void heldUdpPortIsToldInABox_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("others"); // sockets of this process bound beside it
        QTest::newRow("every address") << u"0.0.0.0"_s << 0;
        QTest::newRow("127.0.0.1 alone") << u"127.0.0.1"_s << 0;
        // Their lines fill more than the first read of the socket table.
        QTest::newRow("among 400 sockets") << u"127.0.0.1"_s << 400;
    }

    // This test holds UDP 60000 as another program would, not shared: the
    // box names it and its process, and no emulator is started.
    void heldUdpPortIsToldInABox() {
        QFETCH(QString, address);
        QFETCH(int, others);
        QUdpSocket holder;
        QVERIFY2(holder.bind(QHostAddress(address), 60000, QUdpSocket::DontShareAddress),
                 qPrintable(holder.errorString()));
        std::vector<std::unique_ptr<QUdpSocket>> crowd;
        for (int i = 0; i < others; ++i) {
            crowd.push_back(std::make_unique<QUdpSocket>());
            QVERIFY(crowd.back()->bind(QHostAddress(u"127.0.0.1"_s), 0));
        }
        QVERIFY(rmt::useLanguage(rmt::Language::English));
        rmt::DemoModules demo;
        rmt::test::RecordingNotices notices;
        QString why;
        QVERIFY(!rmt::startDemo(demo, notices, &why));
        const QString me =
            u"%1 (process %2)"_s.arg(QFileInfo(QCoreApplication::applicationFilePath()).fileName())
                .arg(QCoreApplication::applicationPid());
        QCOMPARE(why, u"UDP port 60000 is held by "_s + me);
        QCOMPARE(notices.messages.size(), 1);
        QCOMPARE(notices.messages[0].text,
                 u"The demo cannot start its modules: "_s + me +
                     u" holds UDP port 60000, on which the modules answer. Close that program, "
                     u"then start the demo again."_s);
        QCOMPARE(notices.messages[0].title, u"Warning"_s);
        QVERIFY(demo.firstAddress().isEmpty());
        QVERIFY(deviceIdReply(u"127.0.0.2"_s).isEmpty());
    }
};

QTEST_MAIN(DemoTest)
#include "demo_test.moc"
