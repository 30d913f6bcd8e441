// The two buttons that start a search, each with the message boxes it shows
// once modules have answered: the rows of a data-driven search test.
#pragma once

#include "recording_notices.h"

#include <QTest>

namespace rmt::test {

inline void addSearchButtonRows() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QList<RecordedMessage>>("boxes");
    QTest::newRow("Search Device")
        << QStringLiteral("Command16")
        << QList<RecordedMessage>{
               {QStringLiteral("Please select need operation of the equipment IP, and then to "
                               "control"),
                QStringLiteral("warning")}};
    QTest::newRow("SCAN") << QStringLiteral("Commands") << QList<RecordedMessage>{};
}

} // namespace rmt::test
