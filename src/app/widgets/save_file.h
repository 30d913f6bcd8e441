// Every save dialog of the window: a dated name suggested, and the format's
// extension added to a name typed without one; the file then written.
#pragma once

#include "app/widgets/notices.h"

#include <QDate>
#include <QStringList>
#include <string>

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

// Writes the text to the file; false, after a box titled `title` told why,
// when it cannot.
bool writeTextFile(Notices& notices, const QString& title, const QString& path,
                   const std::string& text);

} // namespace rmt
