// site-test: the readers of a site linked at once on the site test engine,
// each event printed as it comes, the summary and the report at the end.
#include "cli/apply_file_read.h"
#include "cli/commands.h"
#include "cli/completion.h"
#include "cli/module_network.h"
#include "cli/module_search.h"
#include "cli/network_choice.h"
#include "engines/qt_engine_host.h"
#include "engines/site_test.h"
#include "site/site_report.h"
#include "site/site_test_records.h"

#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QTimer>
#include <algorithm>

namespace rmt {

namespace {

// What readersOf hands back. When the status is not Success both lists are empty and the reason
// has already been told.
struct Readers {
    std::vector<SiteReaderRow> rows;
    std::vector<std::string> absent; // MACs of the file the search did not find
    ExitStatus status = ExitStatus::Success;
};

// The readers to test: those given by --ip, else those the search finds,
// all of them or those the file names.
Readers readersOf(const SiteTestCommand& command, const ApplyFile& file, Printer& printer,
                  InterruptWatch& interrupt) {
    Readers readers;
    // Addresses given outright need no search: the rows carry no MAC, and nothing can be absent.
    for (const std::string& ip : command.ips)
        readers.rows.push_back({ip});
    if (!command.ips.empty())
        return readers;
    const ModuleNetwork network = openModuleNetwork(command.search, printer);
    if (!network.host)
        return {{}, {}, ExitStatus::NetworkUnusable};
    const SearchOutcome found = searchModules(*network.host, interrupt);
    if (found.status != ExitStatus::Success) {
        printer.complain(found.problem.toStdString());
        return {{}, {}, found.status};
    }
    QHash<QString, QString> answered; // MAC to the address it answered from first
    // A module that answers twice gets one row, with the address it answered from first.
    for (const FoundDevice& device : found.found)
        if (!answered.contains(device.mac)) {
            answered.insert(device.mac, device.ip);
            // With a file, the rows are not built here but in the last loop, which keeps the
            // file's order and leaves out modules that the file does not name.
            if (command.from.empty())
                readers.rows.push_back({device.ip.toStdString(), device.mac.toStdString()});
        }
    // A MAC of the file that the search did not list is asked by its MAC
    // before it is reported absent.
    std::vector<PackedMac> unlisted;
    // Without a file there are no modules here, so this loop and the last one do nothing and the
    // rows from the search stand.
    for (const ApplyModule& module : file.modules)
        if (!answered.contains(QString::fromStdString(module.mac.text())))
            unlisted.push_back(module.mac);
    if (!unlisted.empty() && !interrupt.interrupted())
        for (const FoundDevice& device : askByMac(*network.host, std::move(unlisted), interrupt))
            if (!answered.contains(device.mac))
                answered.insert(device.mac, device.ip);
    for (const ApplyModule& module : file.modules) {
        std::string mac = module.mac.text();
        // value() gives an empty string for a MAC that is not in the hash, and that is how an
        // absent module is recognised.
        const QString ip = answered.value(QString::fromStdString(mac));
        if (ip.isEmpty())
            readers.absent.push_back(std::move(mac));
        else
            readers.rows.push_back({ip.toStdString(), std::move(mac)});
    }
    return readers;
}

// Relays count from 1 and the row's array from 0, so relay 1 is looked up at index 0. An answer
// that is not right and not marked WrongAnswer is told as "none".
const char* answerWord(const SiteReaderRow& row, int relay, bool right) {
    if (right)
        return "right";
    return row.relays[std::size_t(relay - 1)] == RelayCheck::WrongAnswer ? "wrong" : "none";
}

} // namespace

// Ends at --until, or Ctrl+C (exit status 130); succeeds only when every
// reader passed and none of the file was absent.
ExitStatus runSiteTest(const SiteTestCommand& command, Printer& printer,
                       InterruptWatch& interrupt) {
    ApplyFile file;
    if (!command.from.empty()) {
        file = readApplyFileAt(command.from);
        if (!file.error.empty()) {
            printer.complain(file.error);
            return ExitStatus::BadUsage;
        }
    }
    // Opened before the search, so a path that cannot be written ends the command while nothing
    // has been sent. Opening truncates: an older report at that path is gone even if the test then
    // finds no reader.
    QFile reportFile(QString::fromStdString(command.report));
    if (!command.report.empty() && !reportFile.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        printer.complain("cannot write the report " + command.report + ": " +
                         reportFile.errorString().toStdString() + "; nothing was sent");
        return ExitStatus::BadUsage;
    }
    const QString testedAt = QDateTime::currentDateTime().toString(u"yyyy-MM-dd HH:mm:ss");
    const Readers readers = readersOf(command, file, printer, interrupt);
    // Ctrl+C during the search is told by its own exit status, whatever status the search ended
    // with.
    if (readers.status != ExitStatus::Success)
        return interrupt.interrupted() ? ExitStatus::Interrupted : readers.status;
    auto print = [&](const Record& record) {
        if (printer.json())
            printer.row(record);
        else
            printer.text(sitePlainLine(record));
    };
    // Absent modules are printed before the check for an empty list, so a file whose modules are
    // all missing still has each one named.
    for (const std::string& mac : readers.absent)
        print(siteAbsentRecord(mac));
    if (readers.rows.empty()) {
        printer.complain("no reader to test");
        return ExitStatus::Failed;
    }

    const NetSettings settings = readerSettings(command.readerPort);
    // The test is given a function that makes a host, not a host. The function holds the settings
    // by reference, so they are declared first and outlive the test.
    SiteTest test([&settings] { return std::make_unique<QtEngineHost>(settings); });
    Completion done(interrupt, ExitStatus::Interrupted);
    bool relaysStarted = false;
    // Run after link, device-ID and card events and at the end of a relay test. It starts the
    // relay test once, when the readers have been tried, and ends the wait early if --until asks
    // for all to pass.
    auto check = [&] {
        // Once each reader is linked or has failed its first connect: a
        // reader that never answers keeps the others' relays from no test.
        if (command.relays && !relaysStarted && test.allTried()) {
            relaysStarted = true;
            test.testRelays();
        }
        // Without --relays there is nothing to wait for. With it, a test that has not started is
        // not busy either, so relaysStarted is needed to tell "not yet" from "over".
        const bool relaysDone = !command.relays || (relaysStarted && !test.relayTestBusy());
        if (command.untilAllPassed && relaysDone && test.allPassed())
            done.finish(ExitStatus::Success);
    };
    QObject context;
    QObject::connect(&test, &SiteTest::linkChanged, &context, [&](std::size_t r) {
        print(siteLinkRecord(test.row(r)));
        check();
    });
    QObject::connect(&test, &SiteTest::deviceIdRead, &context, [&](std::size_t r) {
        print(siteDeviceIdRecord(test.row(r)));
        check();
    });
    QObject::connect(&test, &SiteTest::cardRead, &context, [&](std::size_t r) {
        print(siteCardRecord(test.row(r)));
        check();
    });
    // Prints only; the end of the wait is looked at when relayTestDone comes, not after each
    // relay.
    QObject::connect(
        &test, &SiteTest::relayAnswered, &context,
        [&](std::size_t r, int relay, bool open, bool right) {
            print(siteRelayRecord(test.row(r), relay, open, answerWord(test.row(r), relay, right)));
        });
    QObject::connect(&test, &SiteTest::relayTestDone, &context, check);
    QTimer time;
    time.setSingleShot(true);
    // Running out of time is a normal end of the wait. Whether the command succeeds is decided
    // from the rows below, not from this status.
    QObject::connect(&time, &QTimer::timeout, &context, [&] { done.finish(ExitStatus::Success); });
    if (command.untilSeconds)
        time.start(std::chrono::seconds(*command.untilSeconds));
    // Started after the handlers are connected, so that no early event goes unprinted.
    test.start(readers.rows);
    if (command.relays)
        test.askRelays();
    const ExitStatus ended = done.wait();
    // Stopped before the rows are copied, so that the results, the summary and the report all come
    // from one final state.
    test.stop();

    const std::vector<SiteReaderRow> rows = test.rows();
    for (const SiteReaderRow& row : rows)
        print(siteResultRecord(row));
    const int passedCount = int(std::count_if(rows.begin(), rows.end(), passed));
    // Absent modules count as readers that did not pass: with three rows passed and one module
    // absent, the summary says 3 of 4 and the command fails.
    const int readerCount = int(rows.size() + readers.absent.size());
    print(siteSummaryRecord(passedCount, readerCount));
    if (reportFile.isOpen()) {
        const SiteReport report{testedAt.toStdString(), rows};
        // The ending alone picks the format, and its case matters: "site.html" gives HTML, while
        // "site.HTML" or any other name gives CSV.
        const std::string text =
            command.report.ends_with(".html") ? siteReportHtml(report) : siteReportCsv(report);
        // QFile buffers, so a full disk may show only at the flush; both the count and the flush
        // are checked before the report counts as written. A failure here is returned ahead of the
        // interrupted status.
        if (reportFile.write(text.data(), qint64(text.size())) != qint64(text.size()) ||
            !reportFile.flush()) {
            printer.complain("cannot write the report " + command.report + ": " +
                             reportFile.errorString().toStdString());
            return ExitStatus::Failed;
        }
    }
    // The results and the report are finished before this, so Ctrl+C still leaves a summary of
    // what was tested so far.
    if (ended == ExitStatus::Interrupted)
        return ExitStatus::Interrupted;
    return passedCount == readerCount ? ExitStatus::Success : ExitStatus::Failed;
}

} // namespace rmt
