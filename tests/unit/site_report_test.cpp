// The site test's report: the CSV's cells (a peer's text guarded against
// formulas) and the HTML page (summary, time, one row per reader, every
// peer text escaped, nothing fetched or run).
#include "site/site_report.h"

#include <QTest>

using namespace rmt;
using namespace std::string_literals;

namespace {

// Builds the two rows that both tests share. The second starts as a copy of the first, so the MAC,
// link time, card count and card time are equal in the expected text, and a change to the first
// row changes both.
SiteReport twoReaders() {
    SiteReaderRow good;
    good.ip = "10.0.0.1";
    good.mac = "00-11-22-33-44-55";
    good.deviceId = "01-0A-FF-10-05";
    good.link = SiteLink::Connected;
    good.linkAt = "10:00:00";
    good.cards = 3;
    good.lastCard = "12345678";
    good.lastCardAt = "10:01:02";
    good.relaysAsked = true;
    // Filled before the copy below, so both rows start with every relay answered: the first reads
    // "8 of 8 answered".
    good.relays.fill(RelayCheck::Answered);

    SiteReaderRow odd = good; // a reader whose texts try to be markup or a formula
    odd.ip = "10.0.0.2";
    odd.deviceId = "=HYPERLINK(\"x\")";
    odd.lastCard = "<script>alert('1')</script>&";
    odd.link = SiteLink::Lost;
    odd.cause = "closed by the reader";
    // The index counts from 0 but the report counts from 1, so entry 4 is expected as "relay 5".
    odd.relays[4] = RelayCheck::WrongAnswer;
    return {"2026-12-31 10:00:00", {good, odd}};
}

} // namespace

class SiteReportTest : public QObject {
    Q_OBJECT
private slots:
    void csvHoldsEveryReader() {
        const std::string csv = siteReportCsv(twoReaders());
        // The whole file is compared, so column order, quoting and line ends are all fixed here.
        // The formula cell gets a leading apostrophe, then quotes around it with its own quotes
        // doubled. The script cell stays as it is, since markup means nothing in a CSV.
        QCOMPARE(csv, "ip,mac,device_id,link,cards,last_card,last_card_at,relays,result,"
                      "tested_at\n"
                      "10.0.0.1,00-11-22-33-44-55,01-0A-FF-10-05,connected since 10:00:00,3,"
                      "12345678,10:01:02,8 of 8 answered,PASS,2026-12-31 10:00:00\n"
                      "10.0.0.2,00-11-22-33-44-55,\"'=HYPERLINK(\"\"x\"\")\",lost at 10:00:00: "
                      "closed by the reader,3,<script>alert('1')</script>&,10:01:02,relay 5: "
                      "wrong answer,relay 5: wrong answer,2026-12-31 10:00:00\n"s);
    }

    void htmlPageIsSelfContainedAndEscaped() {
        const std::string html = siteReportHtml(twoReaders());
        for (const char* part :
             {"<p>1 of 2 readers passed</p>", "<p>Tested at 2026-12-31 10:00:00</p>",
              "<td>lost at 10:00:00: closed by the reader</td>",
              "<td>&lt;script&gt;alert(&#39;1&#39;)&lt;/script&gt;&amp;</td>",
              "<td>=HYPERLINK(&quot;x&quot;)</td>", "<td class=\"pass\">PASS</td>",
              "<td class=\"fail\">relay 5: wrong answer</td>", "<style>"})
            QVERIFY2(html.find(part) != std::string::npos, part);
        // The card text of the second reader holds "<script", so its absence shows that the text
        // was escaped.
        for (const char* absent : {"<script", "http:", "https:", "src=", "href=", "@import"})
            QVERIFY2(html.find(absent) == std::string::npos, absent);
        // Each control byte becomes one U+FFFD (EF BF BD in UTF-8); the printable "[2J" after the
        // ESC stays.
        QCOMPARE(htmlText("a\x01\x1b[2Jb"), "a\xEF\xBF\xBD\xEF\xBF\xBD[2Jb"s);
    }
};

QTEST_APPLESS_MAIN(SiteReportTest)
#include "site_report_test.moc"
