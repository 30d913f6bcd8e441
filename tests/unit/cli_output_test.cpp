// What the commands print: JSON lines that a JSON parser reads back as they
// were meant, plain text in aligned columns, a configuration record that
// never shows the password, and the report file's CSV rows.
#include "site/apply_file.h"
#include "site/as_built.h"
#include "site/csv_text.h"
#include "site/json_text.h"
#include "site/records.h"

#include <algorithm>

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace rmt;
using namespace Qt::StringLiterals;

namespace {

using B = QByteArray;

// The line as a JSON parser reads it; fails the test unless it is one object
// on one line.
QJsonObject objectOf(const std::string& line) {
    // A line feed is allowed only as the last byte, so the first one found must sit at size() - 1.
    // qFatal ends the whole run rather than one row: QVERIFY expands to a bare return, which a
    // function returning a QJsonObject cannot hold.
    if (!line.ends_with("}\n") || line.find('\n') != line.size() - 1)
        qFatal("not one line: %s", line.c_str());
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(line), &error);
    // A document that parses can still be an array, so the error code alone does not settle it.
    // Printing the line with the parser's message shows the input, which may have come from any of
    // the record builders.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        qFatal("not a JSON object (%s): %s", qPrintable(error.errorString()), line.c_str());
    return document.object();
}

// A record of 255 bytes with a user name and a password, decoded as the
// read command decodes the module's answer.
ConfigBlock blockWithPassword() {
    // Bytes that are not set below stay zero. An offset changed here has to match what
    // decodeConfigBlock reads, and the values are expected again in jsonLinesOfEveryRecord,
    // configRecordHidesThePassword and asBuiltRowsLineUp.
    ByteFrame reply(kConfigBlockSize, 0);
    reply[0] = 1; // TCP client
    // The port goes low byte first: 0x50 then 0xC3 is 0xC350, which the tests expect as 50000.
    reply[8] = 0x50;
    reply[9] = 0xC3;
    // Twenty bytes for offsets 40 to 59: own address, peer address, gateway and mask at four bytes
    // each, then the last four bytes of the MAC. Decoding puts 00-90 before those, giving
    // 00-90-01-0A-FF-10. The next byte, 60, is already the password's length.
    const std::uint8_t ip[] = {192, 168, 0,   18,  192, 168, 0,    88,   192,  168,
                               0,   1,   255, 255, 255, 0,   0x01, 0x0A, 0xFF, 0x10};
    std::copy(std::begin(ip), std::end(ip), reply.begin() + 40);
    // The quote inside gives the JSON and CSV writers something to escape if the password ever
    // reached them. Its nine characters take offsets 61 to 69, clear of the user name's length at
    // 78.
    const std::string password = "s3cret\"pw";
    reply[60] = std::uint8_t(password.size());
    std::copy(password.begin(), password.end(), reply.begin() + 61);
    // The name arrives in GBK, two bytes a character, and is expected in UTF-8 by the tests, so
    // the length byte is 4 here while the printed name takes 6 bytes.
    const std::uint8_t user[] = {0xD5, 0xC5, 0xC8, 0xFD}; // 张三 in GBK
    reply[78] = 4;
    std::copy(std::begin(user), std::end(user), reply.begin() + 79);
    // These two bytes are what the record later shows as "dhcp" under assign and "error" under
    // pppoe. Offset 254 is the last one in a block of 255 bytes.
    reply[252] = 2;
    reply[254] = 1;
    return *decodeConfigBlock(reply);
}

} // namespace

// Qt Test runs the private slots as test functions. One whose name ends in _data is not a test
// itself: it fills the table for the slot of the same name, which then runs once per row and takes
// its values with QFETCH. The names must therefore stay paired.
class CliOutputTest : public QObject {
    Q_OBJECT
private slots:
    void escapesJsonStrings_data();
    void escapesJsonStrings();
    void jsonLinesOfEveryRecord();
    void configRecordHidesThePassword();
    void plainTextInColumns();
    void configRowsLineUpOneWordEach();
    void hostileUserNameStaysInItsLine_data();
    void hostileUserNameStaysInItsLine();
    void reportRowsReadBack_data();
    void reportRowsReadBack();
    void asBuiltRowsLineUp();
    void asBuiltHoldsNoControls_data();
    void asBuiltHoldsNoControls();
    void asBuiltLeavesOutTheSecrets();
    void timestamps();
};

// Each row holds the input bytes, the exact JSON bytes and the text a parser returns. The last
// three rows show the rule for malformed UTF-8: one U+FFFD, bytes EF BF BD, per bad byte. The two
// bytes of the overlong form give two, the three of an encoded surrogate give three.
void CliOutputTest::escapesJsonStrings_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("readBack"); // what a JSON parser makes of it
    QTest::newRow("plain") << B("00-90-A0") << B("\"00-90-A0\"") << u"00-90-A0"_s;
    QTest::newRow("quote and backslash") << B("a\"b\\c") << B("\"a\\\"b\\\\c\"") << u"a\"b\\c"_s;
    QTest::newRow("line breaks and tab") << B("1\r\n2\t") << B("\"1\\r\\n2\\t\"") << u"1\r\n2\t"_s;
    QTest::newRow("other controls")
        << B("\x01\x1f\x7f", 3) << B("\"\\u0001\\u001f\\u007f\"") << u"\u0001\u001f\u007f"_s;
    // The length of 3 is needed: without it QByteArray stops at the first zero byte and the row
    // would test just "a".
    QTest::newRow("NUL") << B("a\0b", 3) << B("\"a\\u0000b\"") << QString(u"a\0b"_s);
    QTest::newRow("C1 controls") << B("a\xC2\x85\xC2\x9f") << B("\"a\\u0085\\u009f\"")
                                 << u"a\u0085\u009f"_s;
    QTest::newRow("UTF-8 kept") << B("用户名") << B("\"用户名\"") << u"用户名"_s;
    QTest::newRow("overlong") << B("\xC0\xAF") << B("\"\xEF\xBF\xBD\xEF\xBF\xBD\"")
                              << u"\uFFFD\uFFFD"_s;
    QTest::newRow("cut short") << B("a\xE5\xBC") << B("\"a\xEF\xBF\xBD\xEF\xBF\xBD\"")
                               << u"a\uFFFD\uFFFD"_s;
    QTest::newRow("surrogate") << B("\xED\xA0\x80") << B("\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\"")
                               << u"\uFFFD\uFFFD\uFFFD"_s;
}

// Two checks, since either alone could miss something: the bytes are compared exactly, then the
// same text goes through jsonLine as a member's value and comes back through Qt's parser. The view
// is built from pointer and size so that the NUL row is not cut short.
void CliOutputTest::escapesJsonStrings() {
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, json);
    QFETCH(QString, readBack);
    const std::string out =
        jsonString(std::string_view(text.constData(), std::size_t(text.size())));
    QCOMPARE(QByteArray::fromStdString(out), json);
    const QJsonObject object =
        objectOf(jsonLine({{{"k", std::string(text.constData(), std::size_t(text.size()))}}}));
    QCOMPARE(object.value(u"k"_s).toString(), readBack);
}

// Every record a command prints is one JSON object per line, with numbers,
// flags and absent values as JSON has them.
void CliOutputTest::jsonLinesOfEveryRecord() {
    const QJsonObject found =
        objectOf(jsonLine(foundModuleRecord("127.0.0.2", "00-90-A0-00-00-01", "")));
    QCOMPARE(found.value(u"ip"_s).toString(), u"127.0.0.2"_s);
    QCOMPARE(found.value(u"mac"_s).toString(), u"00-90-A0-00-00-01"_s);
    // An empty interface name becomes null, not "". The check also needs the key to be there,
    // because a missing member reads as undefined, for which isNull() is false.
    QVERIFY(found.value(u"via"_s).isNull());
    QCOMPARE(
        objectOf(jsonLine(foundModuleRecord("127.0.0.2", "m", "lo"))).value(u"via"_s).toString(),
        u"lo"_s);

    const QJsonObject relay = objectOf(jsonLine(relayRecord(3, true)));
    // The Qt getters do not convert between types: toInt() gives 0 for a string, so this also
    // proves that the relay is written as a number. In the same way toString() below proves that a
    // card number is a string, which keeps the leading zeros of 0012345678.
    QCOMPARE(relay.value(u"relay"_s).toInt(), 3);
    QCOMPARE(relay.value(u"state"_s).toString(), u"on"_s);
    QCOMPARE(objectOf(jsonLine(relayRecord(8, false))).value(u"state"_s).toString(), u"off"_s);

    const QJsonObject card =
        objectOf(jsonLine(cardRecord("2024-05-01T08:30:00.250Z", "0012345678")));
    QCOMPARE(card.value(u"card"_s).toString(), u"0012345678"_s);
    QCOMPARE(card.value(u"time"_s).toString(), u"2024-05-01T08:30:00.250Z"_s);

    QCOMPARE(objectOf(jsonLine(deviceIdRecord("A1B2"))).value(u"device-id"_s).toString(),
             u"A1B2"_s);
    QCOMPARE(objectOf(jsonLine(sweepHostRecord("127.0.0.9"))).value(u"ip"_s).toString(),
             u"127.0.0.9"_s);

    const QJsonObject verdict = objectOf(jsonLine(
        verdictRecord("00-90-A0-00-00-02", Result::Fail, "port: wrote 1, read back \"2\"")));
    QCOMPARE(verdict.value(u"result"_s).toString(), u"FAIL"_s);
    QCOMPARE(verdict.value(u"reason"_s).toString(), u"port: wrote 1, read back \"2\""_s);
    QCOMPARE(objectOf(jsonLine(verdictRecord("m", Result::Pass, ""))).value(u"result"_s).toString(),
             u"PASS"_s);

    const QJsonObject config = objectOf(jsonLine(configRecord(blockWithPassword())));
    QCOMPARE(config.value(u"mode"_s).toString(), u"tcp-client"_s);
    QCOMPARE(config.value(u"port"_s).toInt(), 50000);
    QCOMPARE(config.value(u"ip"_s).toString(), u"192.168.0.18"_s);
    QCOMPARE(config.value(u"peer-ip"_s).toString(), u"192.168.0.88"_s);
    QCOMPARE(config.value(u"gateway"_s).toString(), u"192.168.0.1"_s);
    QCOMPARE(config.value(u"mask"_s).toString(), u"255.255.255.0"_s);
    QCOMPARE(config.value(u"mac"_s).toString(), u"00-90-01-0A-FF-10"_s);
    QCOMPARE(config.value(u"user"_s).toString(), u"张三"_s);
    // The member says only whether a password is set. toBool() falls back to false, so true here
    // can come only from a real JSON true.
    QCOMPARE(config.value(u"password"_s).toBool(), true);
    QCOMPARE(config.value(u"assign"_s).toString(), u"dhcp"_s);
    QCOMPARE(config.value(u"pppoe"_s).toString(), u"error"_s);
    QVERIFY(objectOf(jsonLine(configRecord(ConfigBlock{}))).value(u"user"_s).isNull());
    // The fallback is true on purpose: a missing member, or one that is not a flag, would yield
    // true and fail, so only a written false passes.
    QCOMPARE(objectOf(jsonLine(configRecord(ConfigBlock{}))).value(u"password"_s).toBool(true),
             false);
}

// In every form the read command can print, the password's bytes are absent.
void CliOutputTest::configRecordHidesThePassword() {
    const ConfigBlock block = blockWithPassword();
    const Record record = configRecord(block);
    for (const std::string& out :
         {jsonLine(record), plainFields(record), plainRow(record), windowLines(block)}) {
        // The search is for the part before the quote. JSON would write the quote as \" and a
        // search for the whole password would then miss a leak. Finding the user name as well
        // shows that the output is not merely empty.
        QVERIFY2(out.find("s3cret") == std::string::npos, out.c_str());
        QVERIFY(out.find("张三") != std::string::npos);
    }
    const std::string lines = windowLines(block);
    QVERIFY(lines.find('\r') == std::string::npos);
    // Labels are compared byte for byte, spelling included, so a change to the wording of
    // windowLines has to be made here too.
    QVERIFY(
        lines.starts_with("Operation Mode: TCP Clinet\nPort Number:50000\nLocalIP:192.168.0.18\n"));
    // Six asterisks stand for a password of nine characters: the mask does not give away the
    // length.
    QVERIFY(lines.ends_with("密码:******\nMAC: 00-90-01-0A-FF-10\nDHCP Enable\nPPP0E Error\n"));
}

// Column widths are fixed by the record's kind, not by the values of one row, so rows printed one
// at a time still line up. An address column is 17 wide: 15 for the longest IPv4 address and two
// blanks. The last column is not padded, and an empty value prints as "-" to keep its place.
void CliOutputTest::plainTextInColumns() {
    const std::string header = plainHeader(foundModuleRecord("", "", ""));
    const std::string shortIp = plainRow(foundModuleRecord("127.0.0.2", "00-90-A0-00-00-01", "lo"));
    const std::string longIp =
        plainRow(foundModuleRecord("192.168.100.200", "00-90-A0-00-00-02", ""));
    QCOMPARE(header, std::string("IP               MAC                VIA\n"));
    QCOMPARE(shortIp, std::string("127.0.0.2        00-90-A0-00-00-01  lo\n"));
    QCOMPARE(longIp, std::string("192.168.100.200  00-90-A0-00-00-02  -\n"));
    // The result column is 20 wide, which leaves two blanks after SAVED-NOT-VERIFIED with its 18
    // characters.
    QCOMPARE(plainRow(verdictRecord("00-90-A0-00-00-01", Result::Fail, "no answer to the search")),
             std::string("FAIL                00-90-A0-00-00-01  no answer to the search\n"));
    QCOMPARE(plainRow(verdictRecord("00-90-A0-00-00-03", Result::NotStarted, "")),
             std::string("NOT-STARTED         00-90-A0-00-00-03  -\n"));
    QCOMPARE(plainRow(relayRecord(2, true)), std::string("2      on\n"));
    const std::uint8_t save[] = {0x01, 0x1B, 0xFF};
    QCOMPARE(plainRow(frameRecord("save", save)), std::string("save        01 1B FF\n"));
    QCOMPARE(objectOf(jsonLine(frameRecord("port", save))).value(u"bytes"_s).toString(),
             u"01 1B FF"_s);

    const std::string fields = plainFields(configRecord(blockWithPassword()));
    // Names are padded to 10, that is the 8 letters of "password" and two blanks. The password's
    // own line says "yes" in place of the value.
    QVERIFY2(fields.starts_with("mode      tcp-client\nport      50000\nip        192.168.0.18\n"
                                "peer-ip   192.168.0.88\n"),
             fields.c_str());
    QVERIFY(fields.find("\npassword  yes\n") != std::string::npos);
}

// Where each word of a line begins.
std::vector<std::size_t> wordStarts(const std::string& line) {
    // A word starts at a character that is neither blank nor line feed and has the line's start or
    // a blank before it. For "2      on\n" the result is 0 and 7. The test for i == 0 comes first
    // so that line[i - 1] is not read before the string.
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < line.size(); ++i)
        if (line[i] != ' ' && line[i] != '\n' && (i == 0 || line[i - 1] == ' '))
            starts.push_back(i);
    return starts;
}

// read --all's rows: every column under its head, whatever the user name
// (blanks in it, or none) and the password, one word each, no blank at the end.
void CliOutputTest::configRowsLineUpOneWordEach() {
    ConfigBlock named = blockWithPassword();
    // A blank inside and one at the end are the two ways a name could upset the columns. The block
    // carries the length beside the name, so the two are changed together.
    const std::string user = "ab c ";
    named.userName.assign(user.begin(), user.end());
    named.userNameLength = std::uint8_t(user.size());
    ConfigBlock bare = blockWithPassword();
    bare.userName.clear();
    bare.userNameLength = 0;
    bare.passwordLength = 0;
    const std::string header = plainHeader(configRecord(named));
    const std::vector<std::size_t> heads = wordStarts(header);
    QCOMPARE(heads.size(), std::size_t(11));
    for (const ConfigBlock& block : {named, bare}) {
        const std::string row = plainRow(configRecord(block));
        // Comparing the positions checks the count as well: an unescaped blank in the name would
        // add a start, and a cell left empty would take one away.
        QCOMPARE(wordStarts(row), heads);
        QVERIFY2(!row.ends_with(" \n"), row.c_str());
    }
    QVERIFY(plainRow(configRecord(named)).find("  ab\\x20c\\x20  ") != std::string::npos);
}

// The first two rows imitate lines of the output itself: "ip" padded to ten columns as plainFields
// writes it, and a "MAC:" line as in the window. The ESC row would clear the screen and change the
// colour of a terminal that received it raw.
void CliOutputTest::hostileUserNameStaysInItsLine_data() {
    QTest::addColumn<QByteArray>("user");
    QTest::addColumn<QByteArray>("shown");
    QTest::newRow("line feed") << B("x\nip        6.6") << B("x\\nip        6.6");
    QTest::newRow("CR LF") << B("x\r\nMAC: 1") << B("x\\r\\nMAC: 1");
    QTest::newRow("ESC") << B("\x1b[2J\x1b[31m") << B("\\x1b[2J\\x1b[31m");
    QTest::newRow("DEL") << B("a\x7f") << B("a\\x7f");
}

// The user name through every text form of the record and the window's
// Message frame: escaped, in its own line, the other lines as they were.
void CliOutputTest::hostileUserNameStaysInItsLine() {
    QFETCH(QByteArray, user);
    QFETCH(QByteArray, shown);
    ConfigBlock block = blockWithPassword();
    block.userName.assign(user.begin(), user.end());
    block.userNameLength = std::uint8_t(user.size());
    const std::string head = "用户名:" + shown.toStdString();
    // messageLines ends its lines with CR LF and windowLines with LF alone, hence the different
    // text around the same head. The count of 11 is the second half of the check: a raw line feed
    // in the name would make it 12.
    const std::string message = messageLines(block);
    QVERIFY2(message.find("\r\n" + head + "\r\n密码:") != std::string::npos, message.c_str());
    QCOMPARE(std::count(message.begin(), message.end(), '\n'), 11);
    const std::string lines = windowLines(block);
    QVERIFY2(lines.find("\n" + head + "\n密码:") != std::string::npos, lines.c_str());
    QCOMPARE(std::count(lines.begin(), lines.end(), '\n'), 11);
    const Record record = configRecord(block);
    const std::string fields = plainFields(record);
    QVERIFY2(fields.find("\nuser      " + shown.toStdString() + "\n") != std::string::npos,
             fields.c_str());
    QCOMPARE(std::count(fields.begin(), fields.end(), '\n'), 11);
    // A row keeps one word per column: its blanks are escaped too.
    const std::string cell = shown.replace(" ", "\\x20").toStdString();
    QVERIFY2(plainRow(record).find("  " + cell + "  ") != std::string::npos,
             plainRow(record).c_str());
    // JSON is the one form here that gives the name back unchanged: the parser undoes the escapes,
    // so the comparison is with the raw bytes and not with `shown`.
    QCOMPARE(objectOf(jsonLine(record)).value(u"user"_s).toString().toUtf8(), user);
    for (const std::string& out : {message, lines, fields, plainRow(record)})
        QVERIFY(out.find('\x1b') == std::string::npos && out.find('\x7f') == std::string::npos);
}

// The two commas after PASS enclose the empty "from" cell. Quoting and guarding are separate
// steps: a tab gets only the guard, an outer blank only the quotes, a CR both, and the guard then
// sits inside the quotes.
void CliOutputTest::reportRowsReadBack_data() {
    QTest::addColumn<QByteArray>("reason");
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("plain") << B("verified") << B("00-90-A0-00-00-01,PASS,,verified\n");
    QTest::newRow("empty") << B("") << B("00-90-A0-00-00-01,PASS,,\n");
    QTest::newRow("comma and quote")
        << B("port: wrote 1, read back \"2\"")
        << B("00-90-A0-00-00-01,PASS,,\"port: wrote 1, read back \"\"2\"\"\"\n");
    QTest::newRow("line break") << B("a\nb") << B("00-90-A0-00-00-01,PASS,,\"a\nb\"\n");
    QTest::newRow("outer blank") << B(" x") << B("00-90-A0-00-00-01,PASS,,\" x\"\n");
    // A spreadsheet takes none of these for a formula.
    QTest::newRow("=") << B("=1+2+3+4") << B("00-90-A0-00-00-01,PASS,,'=1+2+3+4\n");
    QTest::newRow("+") << B("+1") << B("00-90-A0-00-00-01,PASS,,'+1\n");
    QTest::newRow("-") << B("-1") << B("00-90-A0-00-00-01,PASS,,'-1\n");
    QTest::newRow("@") << B("@SUM(A1)") << B("00-90-A0-00-00-01,PASS,,'@SUM(A1)\n");
    QTest::newRow("tab") << B("\t=1") << B("00-90-A0-00-00-01,PASS,,'\t=1\n");
    QTest::newRow("CR") << B("\r=1") << B("00-90-A0-00-00-01,PASS,,\"'\r=1\"\n");
    QTest::newRow("quoted formula")
        << B("=A1,\"x\"") << B("00-90-A0-00-00-01,PASS,,\"'=A1,\"\"x\"\"\"\n");
    // Text that already looks guarded gets a second quote. Without it "'=1" would be written just
    // as "=1" is, and the reader could not tell them apart. "'x" needs none, since no formula sign
    // follows its quote.
    QTest::newRow("own quote") << B("'=1") << B("00-90-A0-00-00-01,PASS,,''=1\n");
    QTest::newRow("quote alone") << B("'x") << B("00-90-A0-00-00-01,PASS,,'x\n");
    QTest::newRow("inner =") << B("a=1") << B("00-90-A0-00-00-01,PASS,,a=1\n");
}

// Each report row is one CSV record that reads back to the same cells, a
// formula start guarded.
void CliOutputTest::reportRowsReadBack() {
    QFETCH(QByteArray, reason);
    QFETCH(QByteArray, line);
    const std::string text = reason.toStdString();
    // With no columns and no changes, only the four fixed cells are left, so the rows test the
    // reason alone.
    const std::string row = asBuiltReportRow({"00-90-A0-00-00-01", Result::Pass, text, {}, {}}, {});
    QCOMPARE(QByteArray::fromStdString(row), line);
    const CsvTable table = parseCsv(asBuiltReportHeader({}) + row);
    QVERIFY(!table.error);
    QCOMPARE(table.rows.size(), std::size_t(2));
    QCOMPARE(table.rows[0].cells, (std::vector<std::string>{"mac", "result", "from", "reason"}));
    // The reason must equal the original text, so parseCsv has to undo the guard as well as the
    // quoting: "'+1" in the row reads back as "+1".
    QCOMPARE(table.rows[1].cells,
             (std::vector<std::string>{"00-90-A0-00-00-01", "PASS", "", text}));
}

// Two modules of one file: each row in the file's columns, one word a
// column in text, an item a module does not name absent, the values before
// the write as the record held them and the new ones in apply's own words.
void CliOutputTest::asBuiltRowsLineUp() {
    ItemSet first, second;
    // setNamedValue returns something that tests true when it refuses a value, so the negation
    // checks that it was taken.
    for (const auto& [name, value] : {std::pair{"port", "4901"},
                                      {"mode", "udp-server"},
                                      {"ip", "192.168.0.20"},
                                      {"baud-rate", "9600"}})
        QVERIFY(!setNamedValue(first, name, value));
    QVERIFY(!setNamedValue(second, "port", "4902"));
    const ApplyModule modules[] = {{*PackedMac::of("00-90-A0-00-00-01"), first},
                                   {*PackedMac::of("00-90-A0-00-00-02"), second}};
    const std::vector<ConfigItem> columns = asBuiltColumns(modules);
    // The columns are the union over the modules: both name the port, yet it appears once, and the
    // three items of the first module remain although the second lacks them.
    QCOMPARE(columns, (std::vector<ConfigItem>{ConfigItem::Port, ConfigItem::WorkMode,
                                               ConfigItem::LocalIp, ConfigItem::BaudRate}));
    // The first module has a block read before the write, the second has none, so all of its old
    // values are absent. The old baud rate is absent for the first as well: none of configRecord's
    // eleven fields is a baud rate.
    const AsBuilt passed{"00-90-A0-00-00-01", Result::Pass, "", "127.0.0.2",
                         itemChanges(first, blockWithPassword())};
    const AsBuilt stopped{"00-90-A0-00-00-02", Result::NotSaved, "port pending", "127.0.0.3",
                          itemChanges(second, std::nullopt)};

    const std::string text = plainHeader(asBuiltRecord(passed, columns)) +
                             plainRow(asBuiltRecord(passed, columns)) +
                             plainRow(asBuiltRecord(stopped, columns));
    // The reason may hold blanks, as "port pending" does, because it is the last column and
    // nothing has to line up after it.
    QCOMPARE(text, std::string("RESULT              MAC                FROM             OLD-PORT  "
                               "NEW-PORT  OLD-MODE    NEW-MODE    OLD-IP           NEW-IP        "
                               "   OLD-BAUD-RATE  NEW-BAUD-RATE  REASON\n"
                               "PASS                00-90-A0-00-00-01  127.0.0.2        50000     "
                               "4901      tcp-client  udp-server  192.168.0.18     192.168.0.20  "
                               "   -              9600           -\n"
                               "NOT-SAVED           00-90-A0-00-00-02  127.0.0.3        -         "
                               "4902      -           -           -                -             "
                               "   -              -              port pending\n"));

    const QJsonObject json = objectOf(jsonLine(asBuiltRecord(stopped, columns)));
    QCOMPARE(json.value(u"result"_s).toString(), u"NOT-SAVED"_s);
    QCOMPARE(json.value(u"from"_s).toString(), u"127.0.0.3"_s);
    // Item values are strings in this record, unlike the port in configRecord, which is a number.
    QCOMPARE(json.value(u"new-port"_s).toString(), u"4902"_s);
    QVERIFY(json.value(u"old-port"_s).isNull());
    QVERIFY(json.value(u"new-ip"_s).isNull());
    QCOMPARE(json.value(u"reason"_s).toString(), u"port pending"_s);

    // The report differs from the text in two ways: the MAC comes before the result, and an absent
    // value is an empty cell, not "-".
    const CsvTable table =
        parseCsv(asBuiltReportHeader(columns) + asBuiltReportRow(passed, columns));
    QVERIFY(!table.error);
    QCOMPARE(table.rows[0].cells,
             (std::vector<std::string>{"mac", "result", "from", "old-port", "new-port", "old-mode",
                                       "new-mode", "old-ip", "new-ip", "old-baud-rate",
                                       "new-baud-rate", "reason"}));
    QCOMPARE(table.rows[1].cells,
             (std::vector<std::string>{"00-90-A0-00-00-01", "PASS", "127.0.0.2", "50000", "4901",
                                       "tcp-client", "udp-server", "192.168.0.18", "192.168.0.20",
                                       "", "9600", ""}));
}

// Text no check passed (a reason, a MAC as the user typed it) with control
// characters: the report's CSV cell writes them out and keeps CR LF quoted
// (RFC 4180), the JSON row escapes them; neither holds a raw control
// character but the quoted line break.
void CliOutputTest::asBuiltHoldsNoControls_data() {
    QTest::addColumn<QByteArray>("reason");
    QTest::addColumn<QByteArray>("cell");
    QTest::newRow("escape") << B("a\x1b[2Jb") << B("a\\x1b[2Jb");
    QTest::newRow("bell, backspace") << B("a\a\bb") << B("a\\x07\\x08b");
    QTest::newRow("NUL") << B("a\0b", 3) << B("a\\x00b");
    QTest::newRow("DEL") << B("a\x7f") << B("a\\x7f");
    QTest::newRow("C1 CSI") << B("a\xc2\x9b"
                                 "2J")
                            << B("a\\u009b2J");
    QTest::newRow("not UTF-8") << B("a\xff,b") << B("\"a\\xff,b\"");
    QTest::newRow("all at once") << B("=x,\"y\"\r\n\x1b") << B("\"'=x,\"\"y\"\"\r\n\\x1b\"");
    // A backslash is not doubled, so an escape in a cell cannot be told from the same characters
    // typed as text. That is why the test below compares the written cell and does not ask for the
    // reason back from the CSV.
    QTest::newRow("backslash kept") << B("C:\\dir") << B("C:\\dir");
}

// The row is compared exactly first, then both outputs are searched for raw controls, and last the
// CSV is parsed to show that a quoted line break does not split the record.
void CliOutputTest::asBuiltHoldsNoControls() {
    QFETCH(QByteArray, reason);
    QFETCH(QByteArray, cell);
    const AsBuilt module{"00-90-A0-00-00-01", Result::Fail, reason.toStdString(), "127.0.0.2", {}};
    const B row = B::fromStdString(asBuiltReportRow(module, {}));
    QCOMPARE(row, B("00-90-A0-00-00-01,FAIL,127.0.0.2,") + cell + '\n');
    const B json = B::fromStdString(jsonLine(asBuiltRecord(module, {})));
    // The line feed that ends the output is cut off and the quoted CR LF taken out before the
    // search. The cast matters where char is signed: bytes from 0x80 up would be negative there
    // and count as below 0x20.
    for (const B& out : {row.chopped(1).replace("\r\n", ""), json.chopped(1)})
        QVERIFY2(std::none_of(out.begin(), out.end(),
                              [](char c) { return std::uint8_t(c) < 0x20 || c == '\x7f'; }),
                 out.toPercentEncoding(" ,\"'\\").constData());
    // The search above looks at single bytes and lets those of U+009B pass, so that pair is looked
    // for on its own.
    QVERIFY2(!json.contains("\xc2\x9b"), json.constData());
    // A byte that is not UTF-8 comes back from JSON as U+FFFD, so that row cannot match its input.
    if (!reason.contains('\xff'))
        QCOMPARE(objectOf(json.toStdString()).value(u"reason"_s).toString().toUtf8(), reason);
    const CsvTable table = parseCsv(asBuiltReportHeader({}) + row.toStdString());
    QVERIFY(!table.error);
    QCOMPARE(table.rows.size(), std::size_t(2));
}

// A file's user name and password are taken and never written: the as-built
// row of its module, in text, JSON and the report, names neither.
void CliOutputTest::asBuiltLeavesOutTheSecrets() {
    // The doubled quote in the CSV is one quote, so the file's password equals the one in
    // blockWithPassword. The names from the file and from the block are both searched for below,
    // as are the two column names.
    const ApplyFile file = readApplyFile("mac,port,user,password\n"
                                         "00-90-A0-00-00-01,4901,site-user,\"s3cret\"\"pw\"\n");
    QVERIFY2(file.error.empty(), file.error.c_str());
    const std::vector<ConfigItem> columns = asBuiltColumns(file.modules);
    const AsBuilt module{file.modules[0].mac.text(), Result::Pass, "", "127.0.0.2",
                         itemChanges(file.modules[0].items, blockWithPassword())};
    const Record record = asBuiltRecord(module, columns);
    const std::string all = plainHeader(record) + plainRow(record) + jsonLine(record) +
                            asBuiltReportHeader(columns) + asBuiltReportRow(module, columns);
    // Finding the new port first proves that the outputs hold the module's data, so the absences
    // below mean something.
    QVERIFY2(all.find("4901") != std::string::npos, all.c_str());
    for (const char* secret : {"s3cret", "site-user", "张三", "password", "user"})
        QVERIFY2(all.find(secret) == std::string::npos, secret);
}

// Covers a time with milliseconds, the epoch and the last millisecond of a year. In the last case
// rounding to whole seconds would carry into 2000, so the text must keep 999.
void CliOutputTest::timestamps() {
    using namespace std::chrono;
    const sys_days day = year{2024} / May / 1;
    QCOMPARE(timestampText(day + 8h + 30min + 250ms), std::string("2024-05-01T08:30:00.250Z"));
    QCOMPARE(timestampText(system_clock::time_point{}), std::string("1970-01-01T00:00:00.000Z"));
    QCOMPARE(timestampText(sys_days{year{1999} / December / 31} + 23h + 59min + 59s + 999ms),
             std::string("1999-12-31T23:59:59.999Z"));
}

QTEST_APPLESS_MAIN(CliOutputTest)
#include "cli_output_test.moc"
