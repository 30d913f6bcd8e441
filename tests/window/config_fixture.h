// The window set up for configuration work: loopback-style settings that no
// handler may replace by the module's real ports, and devices placed in the
// list by hand.
#pragma once

#include "window_fixture.h"

#include <QByteArray>
#include <QString>

namespace rmt::test {

using namespace Qt::StringLiterals;

inline NetSettings configTestSettings() {
    NetSettings s;
    s.broadcastAddress = u"127.255.255.255"_s;
    s.discoveryPort = 41000;
    s.localPort = 41001;
    s.readerPort = 41002;
    s.localAddress = u"127.0.0.1"_s;
    return s;
}

// The record of the example module as hexadecimal: 256 bytes, since a final
// odd byte is dropped. It holds what the window's inputs hold at start; its
// MAC ends in the four bytes given (those of 00-90-01-0A-FF-10 by default).
inline QByteArray exampleRecord(const QByteArray& macTailHex = "010AFF10") {
    QByteArray r(256, '\0');
    r[8] = char(0x50);
    r[9] = char(0xC3);
    r.replace(40, 20, QByteArray::fromHex("C0A80012C0A80058C0A80001FFFFFF00" + macTailHex));
    return r.toHex();
}

struct ConfigWindow : WindowFixture {
    ConfigWindow() : WindowFixture(configTestSettings()) {}

    // A device in the list, selected in the configuration context.
    void selectDevice(const QString& ip, const QString& mac) {
        QListWidget& ips = controls().list(u"ListIP"_s);
        QListWidget& macs = controls().list(u"ListMAC"_s);
        int row = ips.count();
        for (int i = 0; i < ips.count(); ++i)
            if (ips.item(i)->text() == ip)
                row = i;
        if (row == ips.count()) {
            ips.addItem(ip);
            macs.addItem(mac);
        }
        ips.setCurrentRow(row);
    }

    // A reply from the module on the UDP socket.
    void moduleSays(const QByteArray& hex, const QString& from = u"127.0.0.2"_s) {
        net.udp->deliver(QByteArray::fromHex(hex), from);
    }

    QList<QByteArray> sentHex() const {
        QList<QByteArray> frames;
        for (const SentDatagram& d : net.udp->sent)
            frames << d.bytes.toHex().toUpper();
        return frames;
    }

    // The last datagram sent, empty when none was.
    QByteArray lastSentHex() const { return sentHex().value(sentHex().size() - 1); }

    QString status() { return controls().statusBox(u"txtReceive"_s).text(); }
    QString progress() { return controls().label(u"WriteProgress"_s).text(); }
    QString caption(const QString& button) { return controls().button(button).text(); }
};

} // namespace rmt::test
