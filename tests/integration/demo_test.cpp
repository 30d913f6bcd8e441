// --demo starts three emulated modules beside the window, on the real ports of
// 127.0.0.2 to 127.0.0.4, and they go when the window goes.
#include <QProcess>
#include <QTcpSocket>
#include <QTest>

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
};

QTEST_MAIN(DemoTest)
#include "demo_test.moc"
