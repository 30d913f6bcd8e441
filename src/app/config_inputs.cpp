#include "app/config_inputs.h"

#include <array>

namespace rmt {

using namespace Qt::StringLiterals;

namespace {

std::string textOf(QLineEdit& box) {
    return box.text().toStdString();
}

std::array<std::string, 4> addressTexts(Controls& c, const QString& family) {
    std::array<std::string, 4> parts;
    for (std::size_t i = 0; i < parts.size(); ++i)
        parts[i] = textOf(c.text(family + QString::number(i + 1)));
    return parts;
}

std::optional<QString> itemText(const QListWidget& list, int row) {
    const QListWidgetItem* item = row >= 0 ? list.item(row) : nullptr;
    return item ? std::optional<QString>(item->text()) : std::nullopt;
}

} // namespace

ConfigInputs readConfigInputs(Controls& c) {
    ConfigInputs in;
    in.localIp = addressTexts(c, u"IP"_s);
    in.subnetMask = addressTexts(c, u"SM"_s);
    in.gateway = addressTexts(c, u"GW"_s);
    in.peerIp = addressTexts(c, u"FIP"_s);
    in.port = c.combo(u"port"_s).currentText().toStdString();
    in.workMode = c.combo(u"workways"_s).currentIndex();
    in.baudRate = c.combo(u"BaudRate2"_s).currentIndex();
    in.baudRateText = c.combo(u"BaudRate2"_s).currentText().toStdString();
    in.keepAlive = c.check(u"Checkxin"_s).checkState() != Qt::Unchecked;
    for (std::size_t i = 0; i < in.id.size(); ++i)
        in.id[i] = textOf(c.text(u"TextID%1"_s.arg(i + 1)));
    return in;
}

int chosenRow(const QListWidget& list) {
    const QList<QListWidgetItem*> chosen = list.selectedItems();
    return chosen.isEmpty() ? -1 : list.row(chosen.first());
}

std::optional<QString> chosenIp(Controls& c) {
    QListWidget& ips = c.list(u"ListIP"_s);
    return itemText(ips, chosenRow(ips));
}

std::optional<QString> chosenMacText(Controls& c) {
    return itemText(c.list(u"ListMAC"_s), chosenRow(c.list(u"ListIP"_s)));
}

} // namespace rmt
