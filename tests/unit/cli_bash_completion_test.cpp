// The bash completion script, sourced into a real bash and asked for the
// completions of partial command lines: it offers what the parser takes.
#include "cli/bash_completion.h"
#include "cli/command_table.h"

#include <QProcess>
#include <QTemporaryFile>
#include <QTest>

using namespace rmt;
using namespace Qt::StringLiterals;

namespace {

using B = QByteArray;

class Completion {
public:
    Completion() {
        if (!m_script.open())
            qFatal("no temporary file");
        m_script.write(QByteArray::fromStdString(bashCompletionScript()));
        m_script.flush();
    }

    // The sorted completions of the last word of `line` (space-separated; a
    // trailing space completes an empty word).
    QByteArray of(const QByteArray& line) {
        QByteArrayList words = line.split(' ');
        QByteArray array;
        for (const QByteArray& word : words)
            array += " '" + word + "'";
        const QByteArray driver =
            "source '" + m_script.fileName().toLocal8Bit() + "' || exit 9\n" + "COMP_WORDS=(" +
            array + ")\nCOMP_CWORD=" + QByteArray::number(words.size() - 1) +
            "\n_reader_module_cli\nprintf '%s\\n' \"${COMPREPLY[@]}\" | sort | paste -sd ' '\n";
        QProcess bash;
        bash.start(u"bash"_s, {u"--norc"_s, u"-c"_s, QString::fromLocal8Bit(driver)});
        if (!bash.waitForFinished(10000) || bash.exitCode() != 0)
            qFatal("bash failed: %s", bash.readAllStandardError().constData());
        return bash.readAllStandardOutput().trimmed();
    }

private:
    QTemporaryFile m_script;
};

} // namespace

class CliBashCompletionTest : public QObject {
    Q_OBJECT
private slots:
    void completes_data();
    void completes();
    void offersEveryOptionOfEveryCommand();
};

void CliBashCompletionTest::completes_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QByteArray>("offered");
    QTest::newRow("command") << B("reader-module-cli wr") << B("write");
    QTest::newRow("commands on r") << B("reader-module-cli re") << B("read reader relay");
    QTest::newRow("option") << B("reader-module-cli write 00-90-A0-00-00-01 --mo")
                            << B("--mode --module-port");
    QTest::newRow("mode value") << B("reader-module-cli write m --mode tcp-")
                                << B("tcp-client tcp-server");
    QTest::newRow("baud value") << B("reader-module-cli write m --baud-rate 96") << B("9600");
    QTest::newRow("assign value") << B("reader-module-cli write m --assign ") << B("dhcp static");
    QTest::newRow("free value") << B("reader-module-cli sweep 127.0.0 --time ") << B("");
    QTest::newRow("relay target") << B("reader-module-cli relay 127.0.0.1 a")
                                  << B("all-off all-on");
    QTest::newRow("relay action") << B("reader-module-cli relay 127.0.0.1 3 ") << B("off on read");
    QTest::newRow("help of a command") << B("reader-module-cli help sw") << B("sweep");
    QTest::newRow("unknown command") << B("reader-module-cli scan --") << B("");
}

void CliBashCompletionTest::completes() {
    QFETCH(QByteArray, line);
    QFETCH(QByteArray, offered);
    Completion completion;
    QCOMPARE(completion.of(line), offered);
}

void CliBashCompletionTest::offersEveryOptionOfEveryCommand() {
    Completion completion;
    for (const CommandEntry& entry : commandEntries()) {
        QByteArrayList expected{"--help", "--json"};
        for (const OptionEntry& option : entry.options)
            expected << "--" + QByteArray::fromStdString(option.name);
        std::sort(expected.begin(), expected.end());
        const QByteArray name(entry.name.data(), qsizetype(entry.name.size()));
        QByteArrayList offered = completion.of("reader-module-cli " + name + " x --").split(' ');
        std::sort(offered.begin(), offered.end());
        QCOMPARE(offered, expected);
    }
}

QTEST_GUILESS_MAIN(CliBashCompletionTest)
#include "cli_bash_completion_test.moc"
