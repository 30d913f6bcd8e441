#include "site/site_report.h"

#include "site/csv_text.h"
#include "site/json_text.h"

namespace rmt {

namespace {

const char* const kStyle = "body{font-family:sans-serif;margin:2em}"
                           "table{border-collapse:collapse}"
                           "th,td{border:1px solid #999;padding:.3em .6em;text-align:left}"
                           "th{background:#eee}"
                           ".pass{color:#060}.fail{color:#a00;font-weight:bold}"
                           "@media print{body{margin:0}}";

std::string cell(std::string_view text, const char* tag = "td", const char* cls = nullptr) {
    std::string html = "<" + std::string(tag);
    if (cls)
        html += std::string(" class=\"") + cls + "\"";
    return html + ">" + htmlText(text) + "</" + tag + ">";
}

} // namespace

std::string htmlText(std::string_view text) {
    std::string out;
    for (const char c : wellFormedUtf8(text)) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            if ((static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7F)
                out += "\xEF\xBF\xBD";
            else
                out += c;
        }
    }
    return out;
}

std::string siteReportCsv(const SiteReport& report) {
    std::string csv = csvLine({"ip", "mac", "device_id", "link", "cards", "last_card",
                               "last_card_at", "relays", "result", "tested_at"});
    for (const SiteReaderRow& row : report.rows)
        csv += csvLine({row.ip, row.mac, row.deviceId, linkText(row), std::to_string(row.cards),
                        row.lastCard, row.lastCardAt, relaysText(row), resultText(row),
                        report.testedAt});
    return csv;
}

std::string siteReportHtml(const SiteReport& report) {
    std::string html = "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
                       "<title>Site test</title><style>";
    html += kStyle;
    html += "</style></head><body>\n<h1>Site test</h1>\n";
    html += "<p>" + htmlText(summaryText(report.rows)) + "</p>\n";
    html += "<p>Tested at " + htmlText(report.testedAt) + "</p>\n<table>\n<tr>";
    for (const char* head : {"IP", "MAC", "Device ID", "Link", "Cards", "Last card", "Last card at",
                             "Relays", "Result"})
        html += cell(head, "th");
    html += "</tr>\n";
    for (const SiteReaderRow& row : report.rows) {
        html += "<tr>" + cell(row.ip) + cell(row.mac) + cell(row.deviceId) + cell(linkText(row)) +
                cell(std::to_string(row.cards)) + cell(row.lastCard) + cell(row.lastCardAt) +
                cell(relaysText(row)) + cell(resultText(row), "td", passed(row) ? "pass" : "fail") +
                "</tr>\n";
    }
    html += "</table>\n</body></html>\n";
    return html;
}

} // namespace rmt
