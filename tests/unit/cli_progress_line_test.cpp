// The progress line: its texts, and the bytes it writes on a terminal: each
// text over the one before (blanks over a longer one), cleared for other
// output, ended by one line feed; nothing at all when quiet or not a terminal.
#include "cli/progress_line.h"

#include <QTest>

#include <algorithm>
#include <cstdio>

using namespace rmt;

namespace {

using B = QByteArray;

// A tally of so many modules in each state, PASS first.
ApplyTally tally(std::initializer_list<int> counts) {
    ApplyTally tally;
    std::copy(counts.begin(), counts.end(), tally.counts.begin());
    return tally;
}

// What the line wrote into a file of its own, read back after `use`.
template <typename Use> QByteArray written(bool quiet, bool terminal, Use use) {
    std::FILE* file = std::tmpfile();
    if (!file)
        qFatal("no temporary file");
    {
        ProgressLine line(file, quiet, terminal);
        use(line);
    }
    QByteArray bytes(std::ftell(file), '\0');
    std::rewind(file);
    bytes.resize(qsizetype(std::fread(bytes.data(), 1, std::size_t(bytes.size()), file)));
    std::fclose(file);
    return bytes;
}

} // namespace

class CliProgressLineTest : public QObject {
    Q_OBJECT
private slots:
    void texts_data();
    void texts();
    void rewritesInPlace();
    void nothingWhenQuietOrNotATerminal();
};

void CliProgressLineTest::texts_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("apply under way") << B(applyProgressText(100, tally({11, 1})).c_str())
                                     << B("12 of 100 modules, 11 PASS, 1 FAIL");
    QTest::newRow("apply of one module")
        << B(applyProgressText(1, tally({})).c_str()) << B("0 of 1 module, 0 PASS, 0 FAIL");
    // A stop's states are counted once one is told, never left out of the total.
    QTest::newRow("apply stopped")
        << B(applyProgressText(100, tally({32, 4, 60, 0, 1})).c_str())
        << B("97 of 100 modules, 32 PASS, 4 FAIL, 60 NOT-STARTED, 1 SAVED-NOT-VERIFIED");
    QTest::newRow("apply summary")
        << B(applySummaryText(100, tally({32, 4, 60, 3, 1})).c_str())
        << B("100 modules: 32 PASS, 4 FAIL, 60 NOT-STARTED, 3 NOT-SAVED, 1 SAVED-NOT-VERIFIED");
    QTest::newRow("apply summary of one module")
        << B(applySummaryText(1, tally({1})).c_str())
        << B("1 module: 1 PASS, 0 FAIL, 0 NOT-STARTED, 0 NOT-SAVED, 0 SAVED-NOT-VERIFIED");
    QTest::newRow("sweep under way")
        << B(sweepProgressText(120, 253, 3).c_str()) << B("120 of 253 hosts, 3 found");
    QTest::newRow("sweep of one host")
        << B(sweepProgressText(1, 1, 0).c_str()) << B("1 of 1 host, 0 found");
}

void CliProgressLineTest::texts() {
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, expected);
    QCOMPARE(text, expected);
}

void CliProgressLineTest::rewritesInPlace() {
    const QByteArray bytes = written(false, true, [](ProgressLine& line) {
        QVERIFY(line.shown());
        line.show("10 of 12");
        line.show("9 of 12");
        line.clear();
        line.clear(); // nothing on the line: nothing to blank
        line.show("12 of 12");
        line.finish();
        line.finish(); // one line feed only
    });
    QCOMPARE(bytes, B("\r10 of 12\r9 of 12 \r       \r\r12 of 12\n"));
    // Ended by its owner when the command did not.
    QCOMPARE(written(false, true, [](ProgressLine& line) { line.show("1 of 2"); }),
             B("\r1 of 2\n"));
}

void CliProgressLineTest::nothingWhenQuietOrNotATerminal() {
    for (const auto& [quiet, terminal] : {std::pair{true, true}, std::pair{false, false}}) {
        const QByteArray bytes = written(quiet, terminal, [](ProgressLine& line) {
            QVERIFY(!line.shown());
            line.show("1 of 2");
            line.clear();
            line.finish();
        });
        QVERIFY2(bytes.isEmpty(), bytes.constData());
    }
    // A file is no terminal, whatever the command asks.
    std::FILE* file = std::tmpfile();
    QVERIFY(file);
    QVERIFY(!ProgressLine(file, false).shown());
    std::fclose(file);
}

QTEST_APPLESS_MAIN(CliProgressLineTest)
#include "cli_progress_line_test.moc"
