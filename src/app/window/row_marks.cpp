#include "app/window/row_marks.h"

#include "app/window/listed_modules.h"
#include "app/widgets/window_texts.h"
#include "protocol/address_text.h"

#include <QListWidgetItem>

namespace rmt {

using namespace Qt::StringLiterals;

namespace {

// Each mark keeps its tooltip line in a role of its own; empty: not marked.
constexpr int kUnknownRole = Qt::UserRole + 1;
constexpr int kItalicBeforeRole = Qt::UserRole + 2; // the font's italics before any mark
constexpr int kSameAddressRole = Qt::UserRole + 3;
constexpr int kSameMacRole = Qt::UserRole + 4;
constexpr int kMarkRoles[] = {kUnknownRole, kSameAddressRole, kSameMacRole};
const char kUnknownTip[] =
    QT_TRANSLATE_NOOP("WindowText", "settings unknown: the last write did not verify; "
                                    "\"Read Config\" shows what the module holds");

bool marked(const QListWidgetItem& item) {
    for (int role : kMarkRoles)
        if (!item.data(role).toString().isEmpty())
            return true;
    return false;
}

void mark(QListWidgetItem& item, int role, const QString& line) {
    const QString before = item.data(role).toString();
    if (before == line)
        return;
    QStringList tips = item.toolTip().isEmpty() ? QStringList() : item.toolTip().split(u'\n');
    QFont font = item.font();
    if (!marked(item))
        item.setData(kItalicBeforeRole, font.italic());
    if (!before.isEmpty())
        tips.removeAll(before);
    if (!line.isEmpty())
        tips.prepend(line);
    item.setData(role, line);
    font.setItalic(marked(item) || item.data(kItalicBeforeRole).toBool());
    item.setFont(font);
    // One line is the mark's own text, shared rather than copied: a mark
    // that lists a thousand MACs is held once for both lists.
    item.setToolTip(tips.size() == 1 ? tips.first() : tips.join(u'\n'));
    item.setData(Qt::AccessibleDescriptionRole, item.toolTip());
}

void markRow(Form1Controls& controls, int row, int role, const QString& line) {
    for (QListWidget* list : {controls.ListIP, controls.ListMAC})
        if (QListWidgetItem* item = row >= 0 ? list->item(row) : nullptr)
            mark(*item, role, line);
}

} // namespace

void markSettingsUnknown(Form1Controls& controls, int row, bool unknown) {
    markRow(controls, row, kUnknownRole, unknown ? shown(kUnknownTip) : QString());
}

bool settingsUnknown(Form1Controls& controls, int row) {
    const QListWidgetItem* item = row >= 0 ? controls.ListIP->item(row) : nullptr;
    return item && !item->data(kUnknownRole).toString().isEmpty();
}

void markSharedAddresses(Form1Controls& controls) {
    // Grouped once; each row's others are picked out of its group as the row
    // is marked, so the work and the texts grow with the rows, not their square.
    const std::vector<ListedModule> listed = listedModules(controls);
    const ListedGroups groups = groupListed(listed);
    for (std::size_t row = 0; row < listed.size(); ++row) {
        const ListedModule& module = listed[row];
        const std::vector<std::string>& atAddress = groups.macsAt.at(module.ip);
        markRow(controls, int(row), kSameAddressRole,
                atAddress.size() < 2 ? QString()
                                     : sameAddressText(othersThan(atAddress, module.mac)));
        const std::vector<std::string>& ofMac = groups.addressesOf.at(module.mac);
        markRow(controls, int(row), kSameMacRole,
                ofMac.size() < 2 ? QString() : sameMacText(othersThan(ofMac, module.ip)));
    }
}

void listAtReadBack(Form1Controls& controls, int row, const ConfigBlock& readBack) {
    if (QListWidgetItem* item = controls.ListIP->item(row))
        item->setText(QString::fromStdString(dottedAddress(readBack.localIp)));
    markSharedAddresses(controls);
}

void listAtReadBack(Form1Controls& controls, const QString& mac, const ConfigBlock& readBack) {
    for (int row = 0; row < controls.ListMAC->count(); ++row)
        if (controls.ListMAC->item(row)->text().compare(mac, Qt::CaseInsensitive) == 0) {
            markSettingsUnknown(controls, row, false);
            listAtReadBack(controls, row, readBack);
        }
}

} // namespace rmt
