// The whole numbers every port and count is read by: digits only, so that a
// slip is refused and never read by its leading digits as another number.
#include "common/whole_number.h"

#include <QTest>

using namespace rmt;

class WholeNumberTest : public QObject {
    Q_OBJECT
private slots:
    void readsPorts_data();
    void readsPorts();
    void keepsToTheRange_data();
    void keepsToTheRange();
};

// Zero can stand for a refusal because port 0 is itself refused, so no accepted port is confused
// with it.
void WholeNumberTest::readsPorts_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("port"); // 0: refused
    QTest::newRow("50000") << QByteArray("50000") << 50000;
    QTest::newRow("lowest") << QByteArray("1") << 1;
    QTest::newRow("highest") << QByteArray("65535") << 65535;
    QTest::newRow("leading zeros") << QByteArray("0080") << 80;
    // The value decides, not the number of digits, so a limit on length would wrongly refuse this
    // row.
    QTest::newRow("many leading zeros") << QByteArray("0000000000000000000050000") << 50000;
    // Spaces and tabs around a port are skipped, but the later rows show that a blank between
    // digits or a line break at the end is refused.
    QTest::newRow("blanks around") << QByteArray(" \t8080\t ") << 8080;

    QTest::newRow("exponent") << QByteArray("1e3") << 0;
    QTest::newRow("upper-case exponent") << QByteArray("1E3") << 0;
    QTest::newRow("letter O for a zero") << QByteArray("8O") << 0;
    QTest::newRow("fraction") << QByteArray("1.5") << 0;
    QTest::newRow("whole fraction") << QByteArray("50000.0") << 0;
    QTest::newRow("two numbers") << QByteArray("80 90") << 0;
    QTest::newRow("plus sign") << QByteArray("+80") << 0;
    QTest::newRow("minus sign") << QByteArray("-1") << 0;
    QTest::newRow("empty") << QByteArray("") << 0;
    QTest::newRow("blanks only") << QByteArray(" \t ") << 0;
    QTest::newRow("zero") << QByteArray("0") << 0;
    QTest::newRow("zeros") << QByteArray("000") << 0;
    QTest::newRow("above two bytes") << QByteArray("65536") << 0;
    // This is 2^32 + 1. Cut to 32 bits it would become 1, a valid port, so the range must be
    // checked before any narrowing.
    QTest::newRow("far above, no wrap to 1") << QByteArray("4294967297") << 0;
    // Larger than 2^64 - 1, so even a 64-bit sum would overflow while reading it.
    QTest::newRow("twenty digits") << QByteArray("99999999999999999999") << 0;
    QTest::newRow("unit after it") << QByteArray("8080/tcp") << 0;
    QTest::newRow("hexadecimal") << QByteArray("0x50") << 0;
    QTest::newRow("line break after it") << QByteArray("80\n") << 0;
    // These bytes are the full-width forms of 8 and 0 in UTF-8; only ASCII digits count.
    QTest::newRow("full-width digits") << QByteArray("\xEF\xBC\x98\xEF\xBC\x90") << 0;
}

void WholeNumberTest::readsPorts() {
    QFETCH(QByteArray, text);
    QFETCH(int, port);
    // The view is built from pointer and size, so the parser gets exactly the bytes of the row,
    // with no reliance on a terminating NUL.
    const auto read = portNumber(std::string_view(text.constData(), std::size_t(text.size())));
    QCOMPARE(read ? int(*read) : 0, port);
}

// The counts and times of the command line take digits only, within the
// range of each option, however many digits are typed.
void WholeNumberTest::keepsToTheRange_data() {
    // Each row carries its own range, and both ends belong to it: 64 passes in 1 to 64, while 65
    // does not.
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("low");
    QTest::addColumn<int>("high");
    QTest::addColumn<int>("value"); // -1: refused
    QTest::newRow("inside") << QByteArray("64") << 1 << 64 << 64;
    QTest::newRow("low end") << QByteArray("10") << 10 << 60000 << 10;
    // Zero is a real result here, so this table marks a refusal with -1 instead of the 0 used for
    // ports.
    QTest::newRow("zero allowed") << QByteArray("0") << 0 << 255 << 0;
    QTest::newRow("below") << QByteArray("9") << 10 << 60000 << -1;
    QTest::newRow("above") << QByteArray("65") << 1 << 64 << -1;
    QTest::newRow("leading zeros") << QByteArray("0000000000007") << 1 << 8 << 7;
    QTest::newRow("int's highest") << QByteArray("2147483647") << 0 << 2147483647 << 2147483647;
    // One above the highest 32-bit int. With the range open up to that int, only a check made
    // before the value overflows can refuse it.
    QTest::newRow("past int") << QByteArray("2147483648") << 0 << 2147483647 << -1;
    QTest::newRow("exponent") << QByteArray("1e3") << 1 << 999999999 << -1;
    // Unlike portNumber, wholeNumber does not skip blanks, so a leading space is enough for a
    // refusal.
    QTest::newRow("blanks") << QByteArray(" 5") << 1 << 999999999 << -1;
    // The range includes 0, so this row shows that empty text is refused and not read as zero.
    QTest::newRow("empty") << QByteArray("") << 0 << 10 << -1;
}

void WholeNumberTest::keepsToTheRange() {
    QFETCH(QByteArray, text);
    QFETCH(int, low);
    QFETCH(int, high);
    QFETCH(int, value);
    const auto read =
        wholeNumber(std::string_view(text.constData(), std::size_t(text.size())), low, high);
    // The marker -1 stays unambiguous only while every row's low end is 0 or more; a row with a
    // negative range would need another marker.
    QCOMPARE(read ? *read : -1, value);
}

QTEST_APPLESS_MAIN(WholeNumberTest)
#include "whole_number_test.moc"
