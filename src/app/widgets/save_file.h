// Every save dialog of the window: a dated name suggested, and the format's
// extension added to a name typed without one.
#pragma once

#include "app/widgets/notices.h"

#include <QDate>
#include <QStringList>

namespace rmt {

struct SaveFormat {
    QString filter;         // as Qt's file windows take it
    QStringList extensions; // without the dot; the first is added to a name with none of them
};

// "site-2026-12-31.csv"
QString datedName(const QString& stem, const QString& extension, QDate date);

// The file to write, ending in one of the format's extensions; empty when
// the user cancelled.
QString chooseSaveFile(Notices& notices, const QString& title, const SaveFormat& format,
                       const QString& stem);

} // namespace rmt
