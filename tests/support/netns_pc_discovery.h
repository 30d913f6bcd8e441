// One discovery by the real window inside a lab's pc namespace, run as a child
// process of the caller's own program so that every socket of it is made there.
#pragma once

#include "netns_lab.h"
#include "recording_notices.h"

#include <QList>
#include <QPair>
#include <QString>

namespace rmt::test {

// What one discovery in the pc namespace showed.
struct PcSideResult {
    bool ran = false;
    QString failure;
    QList<QPair<QString, QString>> rows; // ListIP, ListMAC
    QList<RecordedMessage> boxes;
    int replies = 0;            // datagrams that reached the socket
    double lastReplyToEnd = -1; // ms from the last reply to the end of the window
};

// A program that calls discoverInPc() starts with
//   if (argc > 1 && qstrcmp(argv[1], kPcSideOption) == 0) return pcSideMain(argc, argv);
inline constexpr char kPcSideOption[] = "--pc-side";

// Parent side: runs `program --pc-side BUTTON` inside the pc namespace.
PcSideResult discoverInPc(const NetnsLab& lab, const QString& program, const QString& button);

// Child side, inside the pc namespace: the real window on the real sockets
// with the module's defaults (broadcast 255.255.255.255), one discovery
// started with BUTTON ("Command16" or "Commands"), the outcome on stdout.
int pcSideMain(int argc, char** argv);

} // namespace rmt::test
