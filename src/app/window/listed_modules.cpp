#include "app/window/listed_modules.h"

#include "app/widgets/window_texts.h"

namespace rmt {

std::vector<ListedModule> listedModules(Form1Controls& controls) {
    const QListWidget& ips = *controls.ListIP;
    const QListWidget& macs = *controls.ListMAC;
    std::vector<ListedModule> listed;
    for (int row = 0; row < ips.count() && row < macs.count(); ++row)
        listed.push_back(
            {ips.item(row)->text().toStdString(), macs.item(row)->text().toStdString()});
    return listed;
}

std::vector<std::string> othersAt(const std::vector<ListedModule>& listed, const std::string& ip,
                                  const std::string& mac) {
    std::vector<ListedModule> withNew = listed;
    withNew.push_back({ip, mac});
    return sameAddress(withNew).back();
}

QString addressTakenWarning(const std::vector<ListedModule>& listed, const std::string& ip,
                            const std::string& mac) {
    const std::vector<std::string> others = othersAt(listed, ip, mac);
    if (others.empty())
        return {};
    QStringList texts;
    for (const std::string& other : others)
        texts << QString::fromStdString(other);
    return WindowText::tr("warning: the new IP %1 is already the address of %2")
        .arg(QString::fromStdString(ip), texts.join(u", "));
}

// A frame by MAC reaches every module with the MAC: which one takes it is no
// one's choice.
QString sharedMacRefusal(const std::vector<ListedModule>& listed, const QString& mac) {
    const std::string twice = macAtTwoAddresses(listed, mac.toStdString());
    if (twice.empty())
        return {};
    return WindowText::tr("Two listed modules share a MAC: %1").arg(QString::fromStdString(twice));
}

namespace {

constexpr std::size_t kNamedMost = 10;

// The first ten named, the rest counted.
QString namedFew(const std::vector<std::string>& names) {
    QStringList texts;
    for (std::size_t i = 0; i < names.size() && i < kNamedMost; ++i)
        texts << QString::fromStdString(names[i]);
    const QString few = texts.join(u", ");
    if (names.size() <= kNamedMost)
        return few;
    return WindowText::tr("%1 and %2 more").arg(few).arg(names.size() - kNamedMost);
}

} // namespace

QString sameAddressText(const std::vector<std::string>& macs) {
    return WindowText::tr("same address as %1").arg(namedFew(macs));
}

QString sameMacText(const std::vector<std::string>& addresses) {
    return WindowText::tr("same MAC as %1").arg(namedFew(addresses));
}

} // namespace rmt
