// The bash completion script, sourced into a real bash and asked for the
// completions of partial command lines: it offers what the parser takes.
#include "cli/bash_completion.h"
#include "cli/command_table.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>

using namespace rmt;
using namespace Qt::StringLiterals;

namespace {

using B = QByteArray;

struct Replies {
    QByteArrayList words; // sorted, one a reply however many blanks it holds
    QByteArray compopt;   // what the script asked of compopt, empty when nothing
};

class Completion {
public:
    Completion() {
        if (!m_script.open())
            qFatal("no temporary file");
        m_script.write(QByteArray::fromStdString(bashCompletionScript()));
        m_script.flush();
    }

    // The sorted completions of the last word of `line` (space-separated; a
    // trailing space completes an empty word), joined by blanks.
    QByteArray of(const QByteArray& line) { return replies(line).words.join(' '); }

    // The same in the directory `dir`, with what was asked of compopt, which
    // only works inside a completion bash is making and is recorded here.
    Replies replies(const QByteArray& line, const QString& dir = {}) {
        QByteArrayList words = line.split(' ');
        QByteArray array;
        for (const QByteArray& word : words)
            array += " '" + word + "'";
        const QByteArray driver =
            "source '" + m_script.fileName().toLocal8Bit() + "' || exit 9\n" +
            "compopt() { asked=\"$*\"; }\nCOMP_WORDS=(" + array +
            ")\nCOMP_CWORD=" + QByteArray::number(words.size() - 1) +
            "\n_reader_module_cli\nprintf '%s\\n' \"compopt: $asked\" \"${COMPREPLY[@]}\"\n";
        QProcess bash;
        if (!dir.isEmpty())
            bash.setWorkingDirectory(dir);
        bash.start(u"bash"_s, {u"--norc"_s, u"-c"_s, QString::fromLocal8Bit(driver)});
        if (!bash.waitForFinished(10000) || bash.exitCode() != 0)
            qFatal("bash failed: %s", bash.readAllStandardError().constData());
        QByteArrayList lines = bash.readAllStandardOutput().split('\n');
        lines.removeLast(); // after the last line feed
        Replies replies{lines.mid(1), lines.front().mid(int(qstrlen("compopt: ")))};
        replies.words.removeAll(QByteArray());
        std::sort(replies.words.begin(), replies.words.end());
        return replies;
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
    void completesFilesAndStates_data();
    void completesFilesAndStates();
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
    QTest::newRow("free value") << B("reader-module-cli sweep 127.0.0 --time ") << B("");
    QTest::newRow("until value") << B("reader-module-cli site-test --until a") << B("all-passed");
    QTest::newRow("site-test option")
        << B("reader-module-cli site-test --re") << B("--reader-port --relays --report");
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

void CliBashCompletionTest::completesFilesAndStates_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QByteArrayList>("offered");
    QTest::addColumn<QByteArray>("compopt");
    const B files("-o filenames");
    QTest::newRow("file operand") << B("reader-module-cli apply ")
                                  << QByteArrayList{"my modules.csv", "site", "site.json"} << files;
    QTest::newRow("file with a blank")
        << B("reader-module-cli apply my") << QByteArrayList{"my modules.csv"} << files;
    QTest::newRow("directory") << B("reader-module-cli apply site")
                               << QByteArrayList{"site", "site.json"} << files;
    QTest::newRow("into the directory")
        << B("reader-module-cli apply site/") << QByteArrayList{"site/north side.csv"} << files;
    QTest::newRow("report file") << B("reader-module-cli apply a.csv --report m")
                                 << QByteArrayList{"my modules.csv"} << files;
    QTest::newRow("redirection of the output") << B("reader-module-cli read --all --json > si")
                                               << QByteArrayList{"site", "site.json"} << files;
    QTest::newRow("report file after =") << B("reader-module-cli apply a.csv --report = m")
                                         << QByteArrayList{"my modules.csv"} << files;
    QTest::newRow("right after the =")
        << B("reader-module-cli write m --mode =")
        << QByteArrayList{"tcp-client", "tcp-server", "udp-client", "udp-server"} << B();
    QTest::newRow("mode after =") << B("reader-module-cli write m --mode = tcp-")
                                  << QByteArrayList{"tcp-client", "tcp-server"} << B();
    QTest::newRow("no file where no file goes")
        << B("reader-module-cli write m --mode tcp-s") << QByteArrayList{"tcp-server"} << B();
    QTest::newRow("state of one relay")
        << B("reader-module-cli relay 127.0.0.1 8 o") << QByteArrayList{"off", "on"} << B();
    for (const char* all : {"all-on", "all-off", "refresh"})
        QTest::addRow("no state after %s", all)
            << B("reader-module-cli relay 127.0.0.1 ") + all + ' ' << QByteArrayList{} << B();
    QTest::newRow("no state after a number out of range")
        << B("reader-module-cli relay 127.0.0.1 9 ") << QByteArrayList{} << B();
    QTest::newRow("version") << B("reader-module-cli --v") << QByteArrayList{"--version"} << B();
    QTest::newRow("quiet") << B("reader-module-cli sweep 127.0.0 --q") << QByteArrayList{"--quiet"}
                           << B();
}

// Run in a directory that holds a directory, a file with a blank in its name
// and one whose name begins like the directory's.
void CliBashCompletionTest::completesFilesAndStates() {

    QFETCH(QByteArray, line);
    QFETCH(QByteArrayList, offered);
    QFETCH(QByteArray, compopt);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkdir(u"site"_s));
    for (const QString& name : {u"my modules.csv"_s, u"site.json"_s, u"site/north side.csv"_s}) {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    Completion completion;
    const Replies replies = completion.replies(line, dir.path());
    QCOMPARE(replies.words, offered);
    QCOMPARE(replies.compopt, compopt);
}

QTEST_GUILESS_MAIN(CliBashCompletionTest)
#include "cli_bash_completion_test.moc"
