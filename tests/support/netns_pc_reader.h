// One choice of a reader by the real window inside a lab's pc namespace, run
// as a child process of the caller's own program so that the reader link's
// socket is made there: the time from the choice to the first box.
#pragma once

#include "netns_lab.h"
#include "recording_notices.h"

#include <QList>
#include <QString>

namespace rmt::test {

// What one choice of the reader in the pc namespace showed.
struct PcReaderResult {
    bool ran = false;
    QString failure;
    QList<RecordedMessage> boxes; // every box up to the end of the wait
    QString linkState;            // the reader link's state line at the end
    qint64 elapsedMs = -1;        // from the choice to the first box; -1 for none
};

// A program that calls chooseReaderInPc() starts with
//   if (argc > 1 && qstrcmp(argv[1], kPcReaderOption) == 0) return pcReaderMain(argc, argv);
inline constexpr char kPcReaderOption[] = "--pc-reader";

// Parent side: runs `program --pc-reader IP CONNECT_MS CAP_MS` inside the pc
// namespace: the window with the reader connect's time-out CONNECT_MS, IP
// entered in the device list and its row chosen in the reader context, then a
// wait of at most CAP_MS for a box.
PcReaderResult chooseReaderInPc(const NetnsLab& lab, const QString& program, const QString& ip,
                                int connectMs, int capMs);

// Child side, inside the pc namespace (it refuses to run anywhere the PC's
// address is not the lab's); the outcome on stdout.
int pcReaderMain(int argc, char** argv);

} // namespace rmt::test
