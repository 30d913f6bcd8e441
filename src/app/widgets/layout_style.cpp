#include "app/widgets/layout_style.h"

#include <QApplication>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTextLayout>
#include <qdrawutil.h>

namespace rmt {

namespace {
// Where the caption starts, from the frame's left edge.
constexpr int kCaptionIndent = 6;
constexpr int kCaptionPadding = 2;
} // namespace

FormStyle::FormStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

void FormStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                   QPainter* painter, const QWidget* widget) const {
    const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
    if (control != CC_GroupBox || !box || box->text.isEmpty())
        return QProxyStyle::drawComplexControl(control, option, painter, widget);

    // The children stand at fixed places from the frame's top; a caption above
    // the line, as many styles draw it, would run into the first row.
    const int captionHeight = box->fontMetrics.height();
    qDrawShadeRect(painter, box->rect.adjusted(0, captionHeight / 2, 0, 0), box->palette, true);

    const QRect caption(kCaptionIndent, 0,
                        box->fontMetrics.horizontalAdvance(box->text) + 2 * kCaptionPadding,
                        captionHeight);
    painter->fillRect(caption, box->palette.window());
    proxy()->drawItemText(painter, caption, Qt::AlignCenter | Qt::TextShowMnemonic, box->palette,
                          box->state & State_Enabled, box->text, QPalette::WindowText);
}

void FormStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                            const QWidget* widget) const {
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
    const bool caption = element == CE_CheckBoxLabel || element == CE_RadioButtonLabel;
    if (!caption || !button || !button->icon.isNull() ||
        button->fontMetrics.horizontalAdvance(button->text) <= button->rect.width())
        return QProxyStyle::drawControl(element, option, painter, widget);

    // The controls are as tall as two lines of a font whose lines are one em
    // apart; most fonts space their lines wider, so the lines are set one em
    // apart here too.
    QTextLayout layout(button->text, painter->font());
    QTextOption wrapping;
    wrapping.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(wrapping);
    const qreal step = QFontInfo(painter->font()).pixelSize();
    qreal top = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(button->rect.width());
        line.setPosition({0, top});
        top += step;
    }
    layout.endLayout();
    const qreal height = top - step + button->fontMetrics.height();
    const QPalette::ColorGroup group =
        button->state & State_Enabled ? button->palette.currentColorGroup() : QPalette::Disabled;
    painter->save();
    painter->setPen(button->palette.color(group, QPalette::WindowText));
    layout.draw(painter, {qreal(button->rect.left()),
                          button->rect.top() + (button->rect.height() - height) / 2});
    painter->restore();
}

} // namespace rmt
