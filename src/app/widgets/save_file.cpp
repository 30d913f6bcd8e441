#include "app/widgets/save_file.h"

#include "app/widgets/window_texts.h"

#include <QFile>
#include <QFileInfo>

namespace rmt {

QString datedName(const QString& stem, const QString& extension, QDate date) {
    return QStringLiteral("%1-%2.%3").arg(stem, date.toString(Qt::ISODate), extension);
}

QString chooseSaveFile(Notices& notices, const QString& title, const SaveFormat& format,
                       const QString& stem) {
    const QString path = notices.chooseSaveFile(
        title, format.filter, datedName(stem, format.extensions.value(0), QDate::currentDate()));
    if (path.isEmpty() || format.extensions.isEmpty() ||
        format.extensions.contains(QFileInfo(path).suffix(), Qt::CaseInsensitive))
        return path;
    return path + u'.' + format.extensions.first();
}

bool writeTextFile(Notices& notices, const QString& title, const QString& path,
                   const std::string& text) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
        file.write(text.data(), qint64(text.size())) == qint64(text.size()) && file.flush())
        return true;
    notices.message(WindowText::tr("Cannot write %1: %2").arg(path, file.errorString()), title);
    return false;
}

} // namespace rmt
