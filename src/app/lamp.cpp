#include "app/lamp.h"

#include <QAccessible>
#include <QPainter>

namespace rmt {

Lamp::Lamp(Shape shape, QColor color, QWidget* parent) : QWidget(parent), m_shape(shape) {
    setColor(color);
}

void Lamp::setColor(const QColor& color) {
    if (color == m_color && !accessibleDescription().isEmpty())
        return;
    m_color = color;
    setAccessibleDescription(colorName(color));
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&event);
    }
    nameState();
    update();
}

void Lamp::setStateName(const QString& name, LampWord word) {
    m_name = name;
    m_word = word;
    nameState();
}

// setAccessibleName tells assistive technology of the change itself.
void Lamp::nameState() {
    if (m_name.isEmpty())
        return;
    const QString named = m_word ? m_name + QStringLiteral(": ") + m_word(m_color).toString() : m_name;
    if (named != accessibleName())
        setAccessibleName(named);
}

QString Lamp::colorName(const QColor& color) {
    const QRgb rgb = color.rgb() & 0xFFFFFF;
    switch (rgb) {
    case 0xFF0000: return QStringLiteral("red");
    case 0xA9A9A9: return QStringLiteral("grey");
    case 0xFFFFFF: return QStringLiteral("white");
    case 0xFFFF00: return QStringLiteral("yellow");
    case 0x000000: return QStringLiteral("black");
    case 0x696969: return QStringLiteral("dark grey");
    case 0xD3D3D3: return QStringLiteral("light grey");
    default: return color.name();
    }
}

void Lamp::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(m_color);
    QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (m_shape == Shape::Circle) {
        const qreal d = qMin(area.width(), area.height());
        area = QRectF(area.center().x() - d / 2, area.center().y() - d / 2, d, d);
    }
    painter.drawEllipse(area);
}

} // namespace rmt
