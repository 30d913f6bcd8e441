#include "app/window/config_inputs.h"

#include <array>

namespace rmt {

using namespace Qt::StringLiterals;

namespace {

std::string textOf(QLineEdit& box) {
    return box.text().toStdString();
}

std::array<std::string, 4> addressTexts(const std::array<QLineEdit*, 4>& boxes) {
    std::array<std::string, 4> parts;
    for (std::size_t i = 0; i < parts.size(); ++i)
        parts[i] = textOf(*boxes[i]);
    return parts;
}

std::optional<QString> itemText(const QListWidget& list, int row) {
    const QListWidgetItem* item = row >= 0 ? list.item(row) : nullptr;
    return item ? std::optional<QString>(item->text()) : std::nullopt;
}

} // namespace

ConfigInputs readConfigInputs(Form1Controls& c) {
    ConfigInputs in;
    in.localIp = addressTexts(c.LocalIp);
    in.subnetMask = addressTexts(c.SubnetMask);
    in.gateway = addressTexts(c.Gateway);
    in.peerIp = addressTexts(c.PeerIp);
    in.port = c.port->currentText().toStdString();
    in.workMode = c.workways->currentIndex();
    in.assignment = c.Option1->isChecked()   ? AddressAssignment::StaticIp
                    : c.Option2->isChecked() ? AddressAssignment::Dhcp
                                             : AddressAssignment::Unknown;
    in.baudRate = c.BaudRate2->currentIndex();
    in.baudRateText = c.BaudRate2->currentText().toStdString();
    in.keepAlive = c.Checkxin->checkState() != Qt::Unchecked;
    for (std::size_t i = 0; i < in.id.size(); ++i)
        in.id[i] = textOf(*c.IdBytes[i]);
    return in;
}

int chosenRow(const QListWidget& list) {
    const QList<QListWidgetItem*> chosen = list.selectedItems();
    return chosen.isEmpty() ? -1 : list.row(chosen.first());
}

std::optional<QString> chosenIp(Form1Controls& c) {
    QListWidget& ips = *c.ListIP;
    return itemText(ips, chosenRow(ips));
}

std::optional<QString> chosenMacText(Form1Controls& c) {
    return itemText(*c.ListMAC, chosenRow(*c.ListIP));
}

} // namespace rmt
