#include "app/row_marks.h"

#include "app/window_texts.h"

#include <QListWidgetItem>

namespace rmt {

using namespace Qt::StringLiterals;

namespace {

constexpr int kUnknownRole = Qt::UserRole + 1;
constexpr int kItalicBeforeRole = Qt::UserRole + 2;
const char kUnknownTip[] =
    QT_TRANSLATE_NOOP("WindowText", "settings unknown: the last write did not verify; "
                                    "\"Read Config\" shows what the module holds");

void mark(QListWidgetItem& item, bool unknown) {
    if (item.data(kUnknownRole).toBool() == unknown)
        return;
    QStringList tips = item.toolTip().isEmpty() ? QStringList() : item.toolTip().split(u'\n');
    QFont font = item.font();
    if (unknown) {
        item.setData(kItalicBeforeRole, font.italic());
        tips.prepend(shown(kUnknownTip));
        font.setItalic(true);
    } else {
        tips.removeAll(shown(kUnknownTip));
        font.setItalic(item.data(kItalicBeforeRole).toBool());
    }
    item.setData(kUnknownRole, unknown);
    item.setFont(font);
    item.setToolTip(tips.join(u'\n'));
    item.setData(Qt::AccessibleDescriptionRole, item.toolTip());
}

} // namespace

void markSettingsUnknown(Form1Controls& controls, int row, bool unknown) {
    for (QListWidget* list : {controls.ListIP, controls.ListMAC})
        if (QListWidgetItem* item = row >= 0 ? list->item(row) : nullptr)
            mark(*item, unknown);
}

bool settingsUnknown(Form1Controls& controls, int row) {
    const QListWidgetItem* item = row >= 0 ? controls.ListIP->item(row) : nullptr;
    return item && item->data(kUnknownRole).toBool();
}

} // namespace rmt
