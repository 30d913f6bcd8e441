#include "app/widgets/caption_fit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <algorithm>

namespace rmt {

namespace {

constexpr qreal kSmallestPoints = 6;
constexpr qreal kStep = 0.5;
constexpr int kButtonPadding = 6;
constexpr int kComboArrow = 24;

// The text of the control and the room the control leaves it.
struct Room {
    QStringList texts;
    QSize size;
};

Room roomOf(const QWidget& control) {
    const QSize size = control.size();
    if (auto* box = qobject_cast<const QComboBox*>(&control)) {
        QStringList entries;
        for (int i = 0; i < box->count(); ++i)
            entries << box->itemText(i);
        return {entries, {size.width() - kComboArrow, size.height()}};
    }
    if (qobject_cast<const QCheckBox*>(&control) || qobject_cast<const QRadioButton*>(&control)) {
        const int indicator = control.style()->pixelMetric(QStyle::PM_IndicatorWidth) +
                              control.style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing);
        return {{static_cast<const QAbstractButton&>(control).text()},
                {size.width() - indicator, size.height()}};
    }
    if (auto* button = qobject_cast<const QAbstractButton*>(&control))
        return {{button->text()}, {size.width() - kButtonPadding, size.height()}};
    if (auto* label = qobject_cast<const QLabel*>(&control))
        return {{label->text()}, size};
    return {};
}

bool fits(const QFont& font, const Room& room, bool wraps) {
    const QFontMetrics metrics(font);
    return std::all_of(room.texts.begin(), room.texts.end(), [&](const QString& text) {
        if (!wraps)
            return metrics.horizontalAdvance(text) <= room.size.width();
        const QRect needed =
            metrics.boundingRect(QRect(0, 0, room.size.width(), 1 << 20), Qt::TextWordWrap, text);
        return needed.width() <= room.size.width() && needed.height() <= room.size.height();
    });
}

} // namespace

void fitTranslatedText(QWidget& control, bool wraps) {
    const Room room = roomOf(control);
    if (room.texts.isEmpty() || room.size.width() <= 0)
        return;
    QFont font = control.font();
    while (!fits(font, room, wraps) && font.pointSizeF() - kStep >= kSmallestPoints)
        font.setPointSizeF(font.pointSizeF() - kStep);
    if (font != control.font())
        control.setFont(font);
}

} // namespace rmt
