#include "cli/apply_file_read.h"

#include <QFile>

#include <cstdio>

namespace rmt {

ApplyFile readApplyFileAt(const std::string& path) {
    QFile file(QString::fromStdString(path));
    // "-" is standard input.
    const bool opened =
        path == "-" ? file.open(stdin, QIODevice::ReadOnly) : file.open(QIODevice::ReadOnly);
    if (!opened)
        return {{}, "cannot read the file " + path + ": " + file.errorString().toStdString()};
    const QByteArray text = file.read(qint64(kMostApplyFileBytes) + 1);
    ApplyFile read = readApplyFile(std::string_view(text.constData(), std::size_t(text.size())));
    if (!read.error.empty())
        read.error = path + ": " + read.error;
    return read;
}

} // namespace rmt
