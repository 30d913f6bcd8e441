// Modules on one address: those a search lists, and those an apply file
// would make, within the file or with a module that keeps its address.
#include "site/address_conflicts.h"

#include <QTest>

using namespace rmt;

namespace {

const std::string kA = "00-90-A0-00-00-01";
const std::string kB = "00-90-A0-00-00-02";
const std::string kC = "00-90-A0-00-00-03";
using B = QByteArray;

// The size is passed along, so a zero byte would not cut the text short.
ApplyFile read(const QByteArray& text) {
    return readApplyFile(std::string_view(text.constData(), std::size_t(text.size())));
}

// Three modules listed: A on .2, B on .3, C on .4.
std::vector<ListedModule> site() {
    return {{"192.168.0.2", kA}, {"192.168.0.3", kB}, {"192.168.0.4", kC}};
}

} // namespace

// Qt Test runs the private slots in this order, and fileConflicts() once for each row that
// fileConflicts_data() adds.
class CliAddressConflictsTest : public QObject {
    Q_OBJECT
private slots:
    void listsTheOthersAtEachAddress();
    void listsTheOtherAddressesOfEachMac();
    void fileConflicts_data();
    void fileConflicts();
};

void CliAddressConflictsTest::listsTheOthersAtEachAddress() {
    const std::vector<ListedModule> listed{
        {"10.0.0.5", kA}, {"10.0.0.6", kB}, {"10.0.0.5", kC}, {"10.0.0.5", kA}};
    const std::vector<std::vector<std::string>> others = sameAddress(listed);
    QCOMPARE(others.size(), std::size_t(4));
    QCOMPARE(others[0], (std::vector<std::string>{kC}));
    QVERIFY(others[1].empty());
    QCOMPARE(others[2], (std::vector<std::string>{kA}));
    QCOMPARE(others[3], (std::vector<std::string>{kC})); // the same module twice is one
}

// The same the other way round: kA answers from .5, .7, .5 and .8, so each of its entries lists
// the two distinct addresses that are not its own.
void CliAddressConflictsTest::listsTheOtherAddressesOfEachMac() {
    const std::vector<ListedModule> listed{
        {"10.0.0.5", kA}, {"10.0.0.6", kB}, {"10.0.0.7", kA}, {"10.0.0.5", kA}, {"10.0.0.8", kA}};
    const std::vector<std::vector<std::string>> others = sameMac(listed);
    QCOMPARE(others.size(), std::size_t(5));
    QCOMPARE(others[0], (std::vector<std::string>{"10.0.0.7", "10.0.0.8"}));
    QVERIFY(others[1].empty());
    QCOMPARE(others[2], (std::vector<std::string>{"10.0.0.5", "10.0.0.8"}));
    QCOMPARE(others[3], others[0]); // one module answering twice is one
    const std::string twice = macAtTwoAddresses(listed, kA);
    // The message names each address once and puts "and" before the last; what follows the colon
    // is not checked.
    QVERIFY2(twice.starts_with(kA + " answers from 10.0.0.5, 10.0.0.7 and 10.0.0.8: "),
             twice.c_str());
    QVERIFY(macAtTwoAddresses(listed, kB).empty());
    // Two answers from one address are no conflict, so the message is empty.
    QVERIFY(macAtTwoAddresses({{"10.0.0.5", kA}, {"10.0.0.5", kA}}, kA).empty());
}

void CliAddressConflictsTest::fileConflicts_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("withinFile"); // a part of the message; empty: none
    QTest::addColumn<QByteArray>("withListed");

    const QByteArray a = QByteArray::fromStdString(kA), b = QByteArray::fromStdString(kB),
                     c = QByteArray::fromStdString(kC);
    QTest::newRow("new addresses all free")
        << "mac,ip\n" + a + ",192.168.0.20\n" + b + ",192.168.0.21\n"
        << B() << B();
    QTest::newRow("one new address twice")
        << "mac,ip\n" + a + ",192.168.0.20\n" + b + ",192.168.0.20\n"
        << B("line 3: " + b + " is given 192.168.0.20, which line 2 gives " + a + " too") << B();
    QTest::newRow("the address of a module outside the file")
        << "mac,ip\n" + a + ",192.168.0.4\n"
        << B()
        << B("line 2: " + a + " is given 192.168.0.4, the address of " + c +
             ", which is not in the file");
    // B has an empty ip cell, so it stays on .3, where A is being sent; being in the file does not
    // free its address.
    QTest::newRow("the address of a module the file leaves there")
        << "mac,ip,port\n" + a + ",192.168.0.3,\n" + b + ",,4001\n"
        << B() << B("the address of " + b + ", which the file leaves there");
    // Both old addresses are given up in the same file, so neither counts as taken, although the
    // listing still shows them.
    QTest::newRow("two modules swap their addresses")
        << "mac,ip\n" + a + ",192.168.0.3\n" + b + ",192.168.0.2\n"
        << B() << B();
    // A is already on .2, and a module does not conflict with itself.
    QTest::newRow("a module keeps its own address") << "mac,ip,port\n" + a + ",192.168.0.2,4001\n"
                                                    << B() << B();
    QTest::newRow("no new address at all") << "mac,port\n" + a + ",4001\n" + b + ",4002\n"
                                           << B() << B();
}

void CliAddressConflictsTest::fileConflicts() {
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, withinFile);
    QFETCH(QByteArray, withListed);
    const ApplyFile parsed = read(file);
    QVERIFY2(parsed.error.empty(), parsed.error.c_str());
    const std::string within = conflictWithinFile(parsed);
    const std::string listed = conflictWithListed(parsed, site());
    // The message about the file has to start with the row's text; the one about listed modules
    // only has to contain it.
    QVERIFY2(withinFile.isEmpty() ? within.empty() : within.find(withinFile.toStdString()) == 0,
             within.c_str());
    QVERIFY2(withListed.isEmpty() ? listed.empty()
                                  : listed.find(withListed.toStdString()) != std::string::npos,
             listed.c_str());
    // A write of one row's items is checked as a file of that row alone,
    // whose other modules all keep their addresses.
    if (parsed.modules.size() == 1) {
        const std::string write =
            conflictOfWrite(parsed.modules[0].mac.text(), parsed.modules[0].items, site());
        QCOMPARE(write.empty(), withListed.isEmpty());
    }
}

// The tests use no application object, so main is made without one.
QTEST_APPLESS_MAIN(CliAddressConflictsTest)
#include "cli_address_conflicts_test.moc"
