/*
 * Turns the word trees built for a reader into one translated string. A node is either a plain
 * value or a text whose places are nodes themselves, so the translation works from the innermost
 * places outwards.
 */
#include "app/sitetest/site_test_words.h"

#include "app/widgets/window_texts.h"

#include <QStringList>

namespace rmt {

QString shownWords(const SiteWords& words) {
    // A node without a text holds data, which goes in as it is and is not translated.
    if (!words.text)
        return QString::fromStdString(words.value);
    // All places in one pass, so that a value holding "%2" stays as it is.
    const QString text = WindowText::tr(words.text);
    QStringList places;
    // Each place is finished text before it goes into the outer one, whatever its depth.
    for (const SiteWords& place : words.places)
        places << shownWords(place);
    switch (places.size()) {
    case 0:
        return text;
    case 1:
        return text.arg(places[0]);
    case 2:
        return text.arg(places[0], places[1]);
    default:
        return text.arg(places[0], places[1], places[2]);
    }
}

QString shownWords(const SiteWordList& words) {
    QStringList parts;
    for (const SiteWords& part : words)
        parts << shownWords(part);
    return parts.join(u"; ");
}

QString linkWords(const SiteReaderRow& row) {
    return shownWords(linkWordsOf(row));
}

QString cardWords(const SiteReaderRow& row) {
    return shownWords(cardWordsOf(row));
}

QString relayWords(const SiteReaderRow& row) {
    return shownWords(relayWordsOf(row));
}

QString resultWords(const SiteReaderRow& row) {
    return shownWords(resultWordsOf(row));
}

QString summaryWords(std::size_t passed, std::size_t readers) {
    return shownWords(summaryWordsOf(passed, readers));
}

} // namespace rmt
