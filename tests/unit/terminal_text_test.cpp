// The command line's escape of a peer's text: each control character
// written out, nothing else changed, and no escape that the peer's own text
// could have made.
#include "site/terminal_text.h"

#include <QTest>

using namespace rmt;

class TerminalTextTest : public QObject {
    Q_OBJECT
private slots:
    void escapesEachControl_data();
    void escapesEachControl();
};

// Each row pairs the raw bytes with the text expected on screen. A doubled backslash in the second
// column is one real backslash in the output.
void TerminalTextTest::escapesEachControl_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("shown");
    QTest::newRow("plain") << QByteArray("Hall 2, door 3") << QByteArray("Hall 2, door 3");
    QTest::newRow("new line") << QByteArray("x\nip        6.6") << QByteArray("x\\nip        6.6");
    QTest::newRow("CR LF") << QByteArray("a\r\nb") << QByteArray("a\\r\\nb");
    QTest::newRow("tab") << QByteArray("a\tb") << QByteArray("a\\tb");
    QTest::newRow("ESC sequence") << QByteArray("\x1b[2J\x1b]0;owned\x07")
                                  << QByteArray("\\x1b[2J\\x1b]0;owned\\x07");
    // The length is given because the constructor would otherwise stop at the NUL and test only
    // "a".
    QTest::newRow("NUL") << QByteArray("a\0b", 3) << QByteArray("a\\x00b");
    QTest::newRow("DEL") << QByteArray("a\x7f") << QByteArray("a\\x7f");
    QTest::newRow("C1 CSI") << QByteArray("\xc2\x9b"
                                          "31m")
                            << QByteArray("\\u009b31m");
    QTest::newRow("C1 NEL") << QByteArray("a\xc2\x85"
                                          "b")
                            << QByteArray("a\\u0085b");
    QTest::newRow("stray byte") << QByteArray("a\x9b"
                                              "b")
                                << QByteArray("a\\x9bb");
    // A typed backslash is doubled, which keeps the four typed characters \x1b apart from a real
    // ESC, shown with one backslash.
    QTest::newRow("backslash") << QByteArray("C:\\x1b") << QByteArray("C:\\\\x1b");
    // U+00A0 is the first character after the C1 range, so it marks the upper edge of what is
    // escaped.
    QTest::newRow("not C1") << QByteArray("\xc2\xa0张三") << QByteArray("\xc2\xa0张三");
    QTest::newRow("empty") << QByteArray() << QByteArray();
}

void TerminalTextTest::escapesEachControl() {
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, shown);
    const std::string out = terminalText(text.toStdString());
    QCOMPARE(QByteArray::fromStdString(out), shown);
    // The cast matters where char is signed: bytes from 0x80 up, as in the UTF-8 row, would be
    // negative and fail the check.
    for (const char c : out)
        QVERIFY(static_cast<unsigned char>(c) >= 0x20 && c != 0x7f);
}

QTEST_APPLESS_MAIN(TerminalTextTest)
#include "terminal_text_test.moc"
