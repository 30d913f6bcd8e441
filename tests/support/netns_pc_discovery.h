// One discovery by the real window inside a lab's pc namespace, run as a child
// process of the caller's own program so that every socket of it is made there.
#pragma once

#include "netns_lab.h"
#include "recording_notices.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace rmt::test {

// What one discovery in the pc namespace showed.
struct PcSideResult {
    bool ran = false;
    QString failure;
    QList<QPair<QString, QString>> rows; // ListIP, ListMAC
    QStringList seenVia;                 // each row's tooltip, in the order of rows
    QList<RecordedMessage> boxes;
    int replies = 0;            // datagrams that reached the socket
    double lastReplyToEnd = -1; // ms from the last reply to the end of the window
};

// A program that calls discoverInPc() starts with
//   if (argc > 1 && qstrcmp(argv[1], kPcSideOption) == 0) return pcSideMain(argc, argv);
inline constexpr char kPcSideOption[] = "--pc-side";
inline constexpr char kEveryAdapterOption[] = "every-adapter";

// Parent side: runs `program --pc-side BUTTON` inside the pc namespace.
PcSideResult discoverInPc(const NetnsLab& lab, const QString& program, const QString& button);
// The same in the pc namespace PC_NAMESPACE; with EVERY_ADAPTER the window
// searches on every adapter, as the program does without --broadcast.
PcSideResult discoverInPc(const QString& pcNamespace, const QString& program, const QString& button,
                          bool everyAdapter);

// Child side, inside the pc namespace: the real window on the real sockets
// with the module's defaults (broadcast 255.255.255.255, or every adapter
// when the option after BUTTON is kEveryAdapterOption), one discovery started
// with BUTTON ("Command16" or "Commands"), the outcome on stdout.
int pcSideMain(int argc, char** argv);

} // namespace rmt::test
