#include "app/config_inputs.h"

#include "app/control_names.h"

#include <array>

namespace rmt {

using namespace Qt::StringLiterals;

namespace {

std::string textOf(QLineEdit& box) {
    return box.text().toStdString();
}

std::array<std::string, 4> addressTexts(Controls& c, const std::array<QStringView, 4>& boxes) {
    std::array<std::string, 4> parts;
    for (std::size_t i = 0; i < parts.size(); ++i)
        parts[i] = textOf(c.text(boxes[i]));
    return parts;
}

std::optional<QString> itemText(const QListWidget& list, int row) {
    const QListWidgetItem* item = row >= 0 ? list.item(row) : nullptr;
    return item ? std::optional<QString>(item->text()) : std::nullopt;
}

} // namespace

ConfigInputs readConfigInputs(Controls& c) {
    ConfigInputs in;
    in.localIp = addressTexts(c, control::LocalIp);
    in.subnetMask = addressTexts(c, control::SubnetMask);
    in.gateway = addressTexts(c, control::Gateway);
    in.peerIp = addressTexts(c, control::PeerIp);
    in.port = c.combo(control::port).currentText().toStdString();
    in.workMode = c.combo(control::workways).currentIndex();
    in.baudRate = c.combo(control::BaudRate2).currentIndex();
    in.baudRateText = c.combo(control::BaudRate2).currentText().toStdString();
    in.keepAlive = c.check(control::Checkxin).checkState() != Qt::Unchecked;
    for (std::size_t i = 0; i < in.id.size(); ++i)
        in.id[i] = textOf(c.text(control::IdBytes[i]));
    return in;
}

int chosenRow(const QListWidget& list) {
    const QList<QListWidgetItem*> chosen = list.selectedItems();
    return chosen.isEmpty() ? -1 : list.row(chosen.first());
}

std::optional<QString> chosenIp(Controls& c) {
    QListWidget& ips = c.list(control::ListIP);
    return itemText(ips, chosenRow(ips));
}

std::optional<QString> chosenMacText(Controls& c) {
    return itemText(c.list(control::ListMAC), chosenRow(c.list(control::ListIP)));
}

} // namespace rmt
