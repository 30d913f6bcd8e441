#include "app/window/port_holder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <filesystem>

namespace rmt {

using namespace Qt::StringLiterals;

namespace {

// Where a link of /proc points, as it is written ("socket:[1234]"); empty
// when it cannot be read.
QString linkTarget(const QString& path) {
    std::error_code error;
    return QString::fromStdString(
        std::filesystem::read_symlink(path.toStdString(), error).string());
}

// The socket inodes bound to `port` in /proc/net/udp: each line after the
// heads is "sl local_address:port rem_address:port ... inode ...", in hex.
QSet<QString> udpInodes(quint16 port) {
    QSet<QString> inodes;
    QFile table(u"/proc/net/udp"_s);
    if (!table.open(QIODevice::ReadOnly | QIODevice::Text))
        return inodes;
    // A /proc file tells its size as 0, so atEnd() holds once the first
    // buffer is read: on a machine with many sockets the rest would be lost.
    const QList<QByteArray> lines = table.readAll().split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QStringList columns = QString::fromLatin1(lines[i]).simplified().split(u' ');
        bool ok = false;
        if (columns.size() > 9 && columns[1].section(u':', 1).toUShort(&ok, 16) == port && ok)
            inodes.insert(columns[9]);
    }
    return inodes;
}

// The program's name: its executable's file name, which /proc/PID/comm cuts at 15 letters.
QString programName(const QString& pid) {
    const QString exe = linkTarget(u"/proc/%1/exe"_s.arg(pid));
    if (!exe.isEmpty())
        return QFileInfo(exe).fileName();
    QFile comm(u"/proc/%1/comm"_s.arg(pid));
    return comm.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(comm.readAll()).trimmed()
                                          : QString();
}

} // namespace

QString udpPortHolder(quint16 port) {
    const QSet<QString> inodes = udpInodes(port);
    if (inodes.isEmpty())
        return {};
    const QStringList pids = QDir(u"/proc"_s).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& pid : pids) {
        if (pid.toInt() <= 0)
            continue;
        const QDir fds(u"/proc/%1/fd"_s.arg(pid));
        for (const QString& fd : fds.entryList(QDir::System | QDir::NoDotAndDotDot)) {
            const QString target = linkTarget(fds.filePath(fd));
            if (target.startsWith(u"socket:["_s) && target.endsWith(u']') &&
                inodes.contains(target.sliced(8).chopped(1)))
                return u"%1 (process %2)"_s.arg(programName(pid), pid);
        }
    }
    return {};
}

} // namespace rmt
