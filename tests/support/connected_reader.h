// The window with its reader connection open, as right after the user picked
// a reader: the connected handler has run and asked for the device ID.
#pragma once

#include "engines/engine_parts.h"
#include "window_fixture.h"

namespace rmt::test {

struct ConnectedReader : WindowFixture {
    explicit ConnectedReader(bool answerDeviceId = true) {
        TcpLink& link = engines().parts().winsock1();
        link.setRemoteHost(QStringLiteral("192.168.0.7"));
        link.setRemotePort(engines().parts().session.settings.readerPort);
        link.connectToRemote();
        net.tcp->accept();
        if (answerDeviceId) {
            net.tcp->receive(QByteArray::fromHex("00010AFF1005"));
            net.clock.advance(100);
        }
        notices.messages.clear();
        net.tcp->sent.clear();
    }
    // The module sends a chunk, written in hexadecimal.
    void receiveHex(const char* hex) { net.tcp->receive(QByteArray::fromHex(hex)); }
    QString lampColour(const QString& lampName) {
        return Lamp::colorName(controls().lamp(lampName).state());
    }
};

} // namespace rmt::test
