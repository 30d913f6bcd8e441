// The batch file of apply, CSV and JSON: the modules and items it names, and
// the errors that name the line and column, with nothing taken from a file
// that has one.
#include "site/apply_file.h"
#include "site/csv_text.h"
#include "site/records.h"

#include <QTest>

using namespace rmt;

namespace {

using B = QByteArray;

ApplyFile read(const QByteArray& text) {
    return readApplyFile(std::string_view(text.constData(), std::size_t(text.size())));
}

// The modules, one per line: "line MAC item item ... [assign]".
QByteArrayList summary(const ApplyFile& file) {
    QByteArrayList lines;
    for (const ApplyModule& module : file.modules) {
        QByteArray line =
            QByteArray::number(module.line) + ' ' + QByteArray::fromStdString(module.mac.text());
        for (ConfigItem item : module.items.items())
            line += ' ' + QByteArray::fromStdString(std::string(optionName(item)));
        // The choice has three states: unset adds no word, true adds dhcp and false adds static.
        // It is kept apart from the items, so a module can have the choice alone.
        if (module.items.dhcp())
            line += *module.items.dhcp() ? " dhcp" : " static";
        lines << line;
    }
    return lines;
}

} // namespace

// Each slot named _data supplies rows to the slot of the same name without that ending, which then
// runs once per row.
class CliApplyFileTest : public QObject {
    Q_OBJECT
private slots:
    void readsCsv();
    void readsJson();
    void takesReadRecordsBack();
    void refusesFiles_data();
    void refusesFiles();
    void quotesAtMost80Characters_data();
    void quotesAtMost80Characters();
    void readsALargeFile();
    void guardedCellsReadBack_data();
    void guardedCellsReadBack();
    void takesHostsBesideTheEnds();
    void namesInAnyCase();
    void notUtf8IsNamed_data();
    void notUtf8IsNamed();
};

void CliApplyFileTest::readsCsv() {
    const ApplyFile file = read("\xEF\xBB\xBFmac, ip ,port,keep-alive,assign,id\r\n"
                                "00-90-a0-00-00-01, 192.168.0.20 ,50000,,,\r\n"
                                "\r\n"
                                "\"00:90:A0:00:00:02\",,\"4001\",off,dhcp,\"01-02-03-04-05\"\r\n"
                                "00-90-A0-00-00-03,,,,static,");
    QVERIFY2(file.error.empty(), file.error.c_str());
    QCOMPARE(summary(file), (QByteArrayList{"2 00-90-A0-00-00-01 ip port",
                                            "4 00-90-A0-00-00-02 port keep-alive id dhcp",
                                            "5 00-90-A0-00-00-03 static"}));
    const ConfigInputs first = file.modules[0].items.inputs();
    QCOMPARE(first.localIp, (std::array<std::string, 4>{"192", "168", "0", "20"}));
    QCOMPARE(file.modules[1].items.inputs().id[1], std::string("02"));
    QVERIFY(!file.modules[1].items.inputs().keepAlive);
}

void CliApplyFileTest::readsJson() {
    const ApplyFile file =
        read("  [\n"
             "  {\"mac\": \"00-90-A0-00-00-01\", \"port\": 50000, \"ip\": null,\n"
             "   \"keep-alive\": true, \"mode\": \"tcp-\\u0063lient\"},\n"
             "  {\"mac\": \"00-90-a0-00-00-02\",\n"
             "   \"assign\": \"dhcp\", \"keep-alive\": false}\n"
             "]\n");
    QVERIFY2(file.error.empty(), file.error.c_str());
    QCOMPARE(summary(file), (QByteArrayList{"2 00-90-A0-00-00-01 port keep-alive mode",
                                            "4 00-90-A0-00-00-02 keep-alive dhcp"}));
    QCOMPARE(file.modules[0].items.inputs().port, std::string("50000"));
    QCOMPARE(file.modules[0].items.inputs().workMode, 1);
    QVERIFY(file.modules[0].items.inputs().keepAlive);
    QVERIFY(!file.modules[1].items.inputs().keepAlive);
}

// What read --json prints, one record a line, is a file apply takes as it
// is: every key of the record is an item, the assign choice, or one that
// no item writes (the user name, PPPoE, whether a password is set).
void CliApplyFileTest::takesReadRecordsBack() {
    // The user name and the password length are set so that the record has values apply must pass
    // over. The MAC is 00-90 followed by the four bytes of macTail.
    ConfigBlock block;
    block.workMode = 1;
    block.portNumber = 4001;
    block.localIp = {10, 0, 0, 5};
    block.remoteIp = {10, 0, 0, 88};
    block.gateway = {10, 0, 0, 1};
    block.subnetMask = {255, 255, 0, 0};
    block.macTail = {0xA0, 0x00, 0x00, 0x01};
    block.userName = {'o', 'p'};
    block.userNameLength = 2;
    block.passwordLength = 4;
    block.dhcpFlag = 1;
    ConfigBlock second = block;
    second.macTail[3] = 0x02;
    second.dhcpFlag = 0;
    // The block and the inputs number the modes differently: this 2 reads back as 3 below, while 1
    // stays 1.
    second.workMode = 2;
    const std::string text = jsonLine(configRecord(block)) + jsonLine(configRecord(second));
    const ApplyFile file = readApplyFile(text);
    QVERIFY2(file.error.empty(), file.error.c_str());
    QCOMPARE(summary(file),
             (QByteArrayList{"1 00-90-A0-00-00-01 mode port ip peer-ip gateway mask dhcp",
                             "2 00-90-A0-00-00-02 mode port ip peer-ip gateway mask static"}));
    const ConfigInputs first = file.modules[0].items.inputs();
    QCOMPARE(first.workMode, 1);
    QCOMPARE(first.port, std::string("4001"));
    QCOMPARE(first.subnetMask, (std::array<std::string, 4>{"255", "255", "0", "0"}));
    QCOMPARE(first.peerIp, (std::array<std::string, 4>{"10", "0", "0", "88"}));
    QCOMPARE(file.modules[1].items.inputs().workMode, 3);
}

// Each row holds a faulty file and a part of the error it must give. The part may stop early where
// the message goes on, for instance with more accepted names after "mac, id, keep-alive, ip".
void CliApplyFileTest::refusesFiles_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("error");
    const B mac1("00-90-A0-00-00-01");
    QTest::newRow("empty") << B("") << B("line 1: the header row is missing");
    // Rows are checked as they are parsed; a fault of the CSV further on is
    // still told first.
    QTest::newRow("CSV fault after a value fault")
        << B("mac,port\n") + mac1 + ",70000\n00-90-A0-00-00-02,1\n\"x,1\n"
        << B("line 4: a quote opened here is never closed");
    QTest::newRow("CSV fault after a header fault")
        << B("mac,speed\n") + mac1 + ",1\n" + mac1 + ",a\"b\n"
        << B("line 3: a quote inside a cell that does not begin with one");
    B many("mac,port\n");
    for (int k = 1; k <= 40; ++k)
        many += "00-90-A0-00-00-" + B::number(k, 16).rightJustified(2, '0') + ",4001\n";
    QTest::newRow("MAC twice among many") << many + "00-90-A0-00-00-14,4002\n"
                                          << B("line 42: 00-90-A0-00-00-14 is already on line 21");
    QTest::newRow("header only") << B("mac,port\n") << B("the file names no module");
    QTest::newRow("empty JSON array") << B("[ ]") << B("the file names no module");
    QTest::newRow("no mac column")
        << B("ip,port\n1.2.3.4,1") << B("line 1: the header has no mac column");
    QTest::newRow("unknown column") << B("mac,speed\n") + mac1 + ",1"
                                    << B("line 1: Column: \"speed\" is not accepted; it takes "
                                         "mac, id, keep-alive, ip");
    QTest::newRow("semicolons") << B("mac;ip;port\n") + mac1 + ";192.168.0.20;4001"
                                << B("line 1: the cells are separated by \";\"; apply takes CSV "
                                     "separated by commas");
    QTest::newRow("column twice in two cases")
        << B("mac,Port,PORT\n") << B("line 1, column port: the column is named twice");
    QTest::newRow("broadcast address as the module's")
        << B("mac,mask,ip\n") + mac1 + ",255.255.255.0,127.0.1.255"
        << B("line 2, column ip: Local IP: \"127.0.1.255\" is not accepted; it takes the address "
             "of one host");
    QTest::newRow("leading zero") << B("mac,ip\n") + mac1 + ",127.0.1.010"
                                  << B("line 2, column ip: Local IP: \"127.0.1.010\" is not "
                                       "accepted; it takes its numbers written without");
    QTest::newRow("column twice") << B("mac,ip,ip\n")
                                  << B("line 1, column ip: the column is named twice");
    QTest::newRow("cells") << B("mac,port\n") + mac1 + ",1,2"
                           << B("line 2: 3 cells where the header has 2");
    QTest::newRow("bad value after a blank row")
        << B("mac,port\n\n") + mac1 + ",70000"
        << B("line 3, column port: Port: \"70000\" is not accepted; it takes a number from 1 to "
             "65535.");
    QTest::newRow("bad value after a quoted line break")
        << B("mac,id\n") + mac1 + ",\"01-02\n-03-04-05\"\n00-90-A0-00-00-02,zz"
        << B("line 2, column id: ID CONFIG byte 2: \"02\n\"");
    QTest::newRow("bad MAC") << B("mac,port\n00-90-A0-00-00,1")
                             << B("line 2, column mac: \"00-90-A0-00-00\" is not a MAC");
    // Lower case and colons do not make it another MAC.
    QTest::newRow("MAC twice") << B("mac,port\n") + mac1 + ",1\n00:90:a0:00:00:01,2"
                               << B("line 3: 00-90-A0-00-00-01 is already on line 2");
    // An empty cell gives no item, and this module has no assign choice to stand in for one.
    QTest::newRow("no item") << B("mac,port\n") + mac1 + ",\n"
                             << B("line 2: 00-90-A0-00-00-01 has no item to write");
    QTest::newRow("quote never closed")
        << B("mac,port\n\"00-90") << B("line 2: a quote opened here is never closed");
    QTest::newRow("quote inside a cell")
        << B("mac,port\n00\"90,1") << B("line 2: a quote inside a cell");
    QTest::newRow("text after a quote")
        << B("mac,port\n\"a\"b,1") << B("line 2: text after the closing quote");

    const B open("[{\"mac\": \"00-90-A0-00-00-01\", ");
    QTest::newRow("JSON no mac") << B("[\n{\"port\": 1}]")
                                 << B("line 2: the module has no mac key");
    QTest::newRow("JSON lines with an array among them")
        << B("{\"mac\": \"00-90-A0-00-00-01\", \"port\": 1}\n[1]")
        << B("line 2: each module is an object");
    // Objects are checked as they are parsed; a syntax fault further on is
    // still told first, in an array and in JSON lines.
    QTest::newRow("JSON syntax fault after a value fault")
        << B("[{\"mac\": \"00-90-A0-00-00-01\", \"port\": 70000},\n{\"mac\" 1}]")
        << B("line 2: a \":\" is expected after the key");
    QTest::newRow("JSON lines, syntax fault after a value fault")
        << B("{\"mac\": \"x\"}\n{\"mac\": \"00-90-A0-00-00-02\", \"port\": 1}\n{\"mac\" 1}")
        << B("line 3: a \":\" is expected after the key");
    QTest::newRow("JSON lines, the last one cut")
        << B("{\"mac\": \"00-90-A0-00-00-01\", \"port\": 1}\n{\"mac\": ")
        << B("line 2: a value is missing at the end of the text");
    QTest::newRow("JSON not an object") << B("[1]") << B("line 1: each module is an object");
    QTest::newRow("JSON MAC a number")
        << B("[{\"mac\": 5, \"port\": 1}]") << B("line 1, column mac: \"5\" is not a MAC");
    QTest::newRow("JSON array value")
        << open + "\"ip\": [1]}]" << B("line 1, column ip: takes a text or a number");
    QTest::newRow("JSON bad value") << open + "\n\n\"port\": 70000}]"
                                    << B("line 3, column port: Port: \"70000\" is not accepted");
    QTest::newRow("JSON unknown key") << open + "\"speed\": 1}]" << B("line 1, column speed: Item");
    QTest::newRow("JSON key twice")
        << open + "\"mac\": \"00-90-A0-00-00-02\"}]" << B("line 1: the key \"mac\" is given twice");
    QTest::newRow("JSON MAC twice") << B("[{\"mac\": \"00-90-A0-00-00-01\", \"port\": 1},\n"
                                         " {\"mac\": \"00-90-a0-00-00-01\", \"port\": 2}]")
                                    << B("line 2: 00-90-A0-00-00-01 is already on line 1");
    QTest::newRow("JSON trailing comma")
        << open + "\"port\": 1},]" << B("line 1: no JSON value begins here");
    QTest::newRow("JSON unclosed") << open + "\"port\": 1}\n"
                                   << B("line 2: a \",\" or \"]\" is expected");
    QTest::newRow("JSON leading zero")
        << open + "\"port\": 01}]" << B("not written as JSON writes it");
    QTest::newRow("JSON half surrogate")
        << open + "\"port\": \"\\ud800\"}]" << B("half a surrogate pair");
    QTest::newRow("JSON bad escape") << open + "\"port\": \"\\x41\"}]" << B("an unknown escape");
    // C0 AF is an overlong form of the slash, which UTF-8 forbids.
    QTest::newRow("JSON not UTF-8")
        << open + "\"port\": \"\xC0\xAF\"}]" << B("text that is not UTF-8");
    QTest::newRow("JSON raw line break")
        << open + "\"port\": \"1\n\"}]" << B("line 1: a line break");
    QTest::newRow("JSON text after") << B("[{\"mac\": \"00-90-A0-00-00-01\", \"port\": 1}] x")
                                     << B("text after the end of the JSON value");
    // One hundred arrays open inside each other, past the 64 levels allowed; the depth is told
    // rather than the missing ends.
    QTest::newRow("JSON too deep") << B(100, '[') << B("nested deeper than 64");
    // The 9 bytes of the header come on top of exactly 10485760 spaces, so the file is over the
    // limit by 9.
    QTest::newRow("larger than 10 MB")
        << B("mac,port\n") + B(10 * 1024 * 1024, ' ')
        << B("the file is larger than 10 MB (10485760 bytes), the most apply takes");

    // A port is whole: a cell or a JSON number that is not is refused with its
    // line and field, and the modules before it are not taken either.
    const B port("\" is not accepted; it takes a number from 1 to 65535.");
    // The text in port begins with the quote that closes the value, so the error must show the
    // cell whole: 5e4 is neither read as 50000 nor cut to 5. The 8O ends in a letter.
    for (const char* cell : {"5e4", "8O", "1.5", "80 90", "+80"})
        QTest::addRow("CSV port %s", cell)
            << B("mac,port\n") + mac1 + ",4001\n00-90-A0-00-00-02," + cell
            << B("line 3, column port: Port: \"") + cell + port;
    for (const char* number : {"1e3", "1E3", "5E+4", "50000.5", "-80", "0"})
        QTest::addRow("JSON port %s", number)
            << B("[{\"mac\": \"00-90-A0-00-00-01\", \"port\": 4001},\n"
                 " {\"mac\": \"00-90-A0-00-00-02\",\n  \"port\": ") +
                   number + "}]"
            << B("line 3, column port: Port: \"") + number + port;
    QTest::newRow("JSON port text")
        << open + "\"port\": \"1e3\"}]" << B("line 1, column port: Port: \"1e3") + port;
}

// However long a column, key or value, an error quotes its first 80
// characters (a character of several bytes kept whole) and "...".
void CliApplyFileTest::quotesAtMost80Characters_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("quoted");
    const B mac1("00-90-A0-00-00-01");
    // 79 letters and one character of three bytes make 80 characters but 82 bytes; a cut at 80
    // bytes would split the last one.
    const B long1 = B(79, 'x') + "\xE5\xBC\xA0" + B(500, 'y'); // 80 characters, then more
    QTest::newRow("CSV column") << "mac," + long1 + "\n" + mac1 + ",1"
                                << B(79, 'x') + "\xE5\xBC\xA0...";
    QTest::newRow("CSV value") << "mac,port\n" + mac1 + "," + B(300, '9')
                               << "Port: \"" + B(80, '9') + "...\"";
    QTest::newRow("CSV MAC") << "mac,port\n" + B(300, 'M') + ",1"
                             << "\"" + B(80, 'M') + "...\"";
    QTest::newRow("JSON key twice")
        << "[{\"mac\": \"" + mac1 + "\", \"" + B(200, 'k') + "\": 1, \"" + B(200, 'k') + "\": 2}]"
        << "the key \"" + B(80, 'k') + "...\" is given twice";
    // Exactly at the limit: the closing quote follows the 80th digit with no dots between.
    QTest::newRow("80 characters are quoted whole")
        << "mac,port\n" + mac1 + "," + B(80, '9') << "Port: \"" + B(80, '9') + "\" is not";
}

void CliApplyFileTest::quotesAtMost80Characters() {
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, quoted);
    const ApplyFile file = read(text);
    QVERIFY2(QByteArray::fromStdString(file.error).contains(quoted), file.error.c_str());
    // The bound covers the whole message in bytes, so it also catches a long value that slips in
    // somewhere other than the quoted place.
    QVERIFY2(file.error.size() < 300, file.error.c_str());
}

// A file near the largest, of 200000 modules, is read whole.
void CliApplyFileTest::readsALargeFile() {
    // Each row is 23 bytes, so the 200000 rows and the 9-byte header make 4600009 bytes, within
    // the size limit. Three bytes taken from k make every MAC different, as a repeated one would
    // have the file refused.
    QByteArray text = "mac,port\n";
    for (int k = 0; k < 200000; ++k)
        text += "00-90-A0-" + QByteArray::number(k >> 16 & 0xFF, 16).rightJustified(2, '0') + '-' +
                QByteArray::number(k >> 8 & 0xFF, 16).rightJustified(2, '0') + '-' +
                QByteArray::number(k & 0xFF, 16).rightJustified(2, '0') + ",4001\n";
    QVERIFY(text.size() < 10 * 1024 * 1024);
    const ApplyFile file = read(text);
    QVERIFY2(file.error.empty(), file.error.c_str());
    QCOMPARE(file.modules.size(), std::size_t(200000));
    QCOMPARE(file.modules.back().mac.text(), std::string("00-90-A0-03-0D-3F"));
    QCOMPARE(file.modules.back().line, 200001);
}

// One fault must leave no module at all, those read before it included, so that a caller cannot go
// on with half a file.
void CliApplyFileTest::refusesFiles() {
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, error);
    const ApplyFile file = read(text);
    QVERIFY2(QByteArray::fromStdString(file.error).contains(error), file.error.c_str());
    QVERIFY(file.modules.empty());
}

// Values that begin with -, +, = or @, which a spreadsheet may take for a formula. Each must also
// be wrong for its column, since the test compares error messages.
void CliApplyFileTest::guardedCellsReadBack_data() {
    QTest::addColumn<QByteArray>("column");
    QTest::addColumn<QByteArray>("value");
    QTest::newRow("negative port") << B("port") << B("-1");
    QTest::newRow("dash") << B("mode") << B("-");
    QTest::newRow("plus") << B("port") << B("+4001");
    QTest::newRow("formula") << B("ip") << B("=1+2+3+4");
    QTest::newRow("at") << B("port") << B("@1");
}

// A file the tool writes (the window's "Save file…") reads back as the
// values were: a guarded cell with its ' taken off, refused or taken just as
// the same value written by hand.
void CliApplyFileTest::guardedCellsReadBack() {
    QFETCH(QByteArray, column);
    QFETCH(QByteArray, value);
    const std::string written = csvLine({"mac", column.toStdString()}) +
                                csvLine({"00-90-A0-00-00-01", value.toStdString()});
    QVERIFY2(written.find('\'') != std::string::npos, written.c_str());
    // The CSV reader itself takes the ' off, so the cell equals the value before any item is
    // checked.
    const CsvTable table = parseCsv(written);
    QVERIFY(!table.error);
    QCOMPARE(table.rows.size(), std::size_t(2));
    QCOMPARE(QByteArray::fromStdString(table.rows[1].cells[1]), value);
    const ApplyFile file = readApplyFile(written);
    const ApplyFile byHand = read("mac," + column + "\n00-90-A0-00-00-01," + value + "\n");
    // byHand holds the value unguarded; if both errors were empty, the comparison below would pass
    // without testing anything.
    QVERIFY2(!byHand.error.empty(), "each value is one that the checks refuse");
    QCOMPARE(file.error, byHand.error);
    QVERIFY2(QByteArray::fromStdString(file.error).contains('"' + value + '"'), file.error.c_str());
}

// Only the network's own and broadcast addresses are refused: the hosts
// beside them, a /31's two ends and 0 written alone are taken.
void CliApplyFileTest::takesHostsBesideTheEnds() {
    const ApplyFile file = read("mac,ip,mask\n00-90-A0-00-00-01,127.0.1.254,255.255.255.0\n"
                                "00-90-A0-00-00-02,127.0.1.1,255.255.255.0\n"
                                "00-90-A0-00-00-03,10.0.0.0,255.255.255.254\n"
                                "00-90-A0-00-00-04,10.0.0.255,\n"
                                "00-90-A0-00-00-05,10.0.1.0,255.255.0.0\n");
    QVERIFY2(file.error.empty(), file.error.c_str());
    QCOMPARE(file.modules.size(), std::size_t(5));
}

// Column names and JSON keys are taken in any case.
void CliApplyFileTest::namesInAnyCase() {
    const QByteArrayList modules{"2 00-90-A0-00-00-01 ip port"};
    QCOMPARE(summary(read("MAC,IP,Port\n00-90-A0-00-00-01,192.168.0.20,4001")), modules);
    QCOMPARE(summary(read("[{\"Mac\": \"00-90-A0-00-00-01\",\n \"IP\": \"192.168.0.20\", "
                          "\"PORT\": 4001}]")),
             QByteArrayList{"1 00-90-A0-00-00-01 ip port"});
}

// A byte that is not UTF-8 is named, not echoed, wherever it is.
void CliApplyFileTest::notUtf8IsNamed_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("error");
    QTest::newRow("header") << B("mac,po\xFFrt\n") << B("line 1: text that is not UTF-8");
    QTest::newRow("cell") << B("mac,port\n00-90-A0-00-00-01,40\xC0\xAF")
                          << B("line 2: text that is not UTF-8");
    QTest::newRow("quoted cell, after a line break in it")
        << B("mac,id\n00-90-A0-00-00-01,\"01\n\xE5\xBC\"") << B("line 3: text that is not UTF-8");
}

void CliApplyFileTest::notUtf8IsNamed() {
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, error);
    // Compares the whole message, so a bad byte echoed after it would fail the test.
    QCOMPARE(QByteArray::fromStdString(read(text).error), error);
}

QTEST_APPLESS_MAIN(CliApplyFileTest)
#include "cli_apply_file_test.moc"
