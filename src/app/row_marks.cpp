#include "app/row_marks.h"

#include "app/control_names.h"

#include <QListWidgetItem>

namespace rmt {

using namespace Qt::StringLiterals;

namespace {

constexpr int kUnknownRole = Qt::UserRole + 1;
constexpr int kItalicBeforeRole = Qt::UserRole + 2;
const QString kUnknownTip = u"settings unknown: the last write did not verify; "
                            u"\"Read Config\" shows what the module holds"_s;

void mark(QListWidgetItem& item, bool unknown) {
    if (item.data(kUnknownRole).toBool() == unknown)
        return;
    QStringList tips = item.toolTip().isEmpty() ? QStringList() : item.toolTip().split(u'\n');
    QFont font = item.font();
    if (unknown) {
        item.setData(kItalicBeforeRole, font.italic());
        tips.prepend(kUnknownTip);
        font.setItalic(true);
    } else {
        tips.removeAll(kUnknownTip);
        font.setItalic(item.data(kItalicBeforeRole).toBool());
    }
    item.setData(kUnknownRole, unknown);
    item.setFont(font);
    item.setToolTip(tips.join(u'\n'));
    item.setData(Qt::AccessibleDescriptionRole, item.toolTip());
}

} // namespace

void markSettingsUnknown(Controls& controls, int row, bool unknown) {
    for (QStringView name : {control::ListIP, control::ListMAC})
        if (QListWidgetItem* item = row >= 0 ? controls.list(name).item(row) : nullptr)
            mark(*item, unknown);
}

bool settingsUnknown(Controls& controls, int row) {
    const QListWidgetItem* item = row >= 0 ? controls.list(control::ListIP).item(row) : nullptr;
    return item && item->data(kUnknownRole).toBool();
}

} // namespace rmt
