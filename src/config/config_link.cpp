#include "config/config_link.h"

#include "net/byte_array.h"

namespace rmt {

using namespace Qt::StringLiterals;

namespace {

SendStatus sendOverTransport(FormContext& form, Bytes payload) {
    if (form.state.transport == 2) {
        if (!form.winsock1.isConnected())
            return SendStatus::NotConnected;
        return form.winsock1.send(toByteArray(payload)) ? SendStatus::Sent : SendStatus::Refused;
    }
    const auto target = deviceAddressOf(form.state.macParts.join(u'-').toStdString());
    if (!target)
        return SendStatus::NoTarget;
    form.winsockudp.setRemoteHost(form.settings.broadcastAddress);
    form.winsockudp.setRemotePort(form.settings.discoveryPort);
    const AddressedFrame frame = wrapAddressedFrame(payload, *target);
    return form.winsockudp.send(toByteArray(frame)) ? SendStatus::Sent : SendStatus::Refused;
}

} // namespace

int chosenRow(const QListWidget& list) {
    const QList<QListWidgetItem*> chosen = list.selectedItems();
    return chosen.isEmpty() ? -1 : list.row(chosen.first());
}

TargetStatus rebuildMacParts(FormContext& form) {
    MainState& s = form.state;
    const int row = chosenRow(form.controls.list(u"ListIP"_s));
    const QListWidgetItem* mac = row >= 0 ? form.controls.list(u"ListMAC"_s).item(row) : nullptr;
    if (!mac) {
        s.macParts.clear();
        return TargetStatus::NoDevice;
    }
    s.macParts = mac->text().split(u'-');
    return deviceAddressOf(mac->text().toStdString()) ? TargetStatus::Ready
                                                      : TargetStatus::NotMacText;
}

SendStatus sendConfigPayload(FormContext& form, Bytes payload) {
    const SendStatus status = sendOverTransport(form, payload);
    // The reply tick takes whatever the buffer holds as the answer, so bytes
    // from before the request (the last discovery reply, above all) must not
    // stand in for an answer that never comes.
    if (status == SendStatus::Sent)
        form.state.rxBuffer.clear();
    return status;
}

} // namespace rmt
