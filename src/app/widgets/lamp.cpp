#include "app/widgets/lamp.h"

#include <QAccessible>
#include <QPainter>

namespace rmt {

Lamp::Lamp(Shape shape, LampState state, QWidget* parent) : QWidget(parent), m_shape(shape) {
    setState(state);
}

void Lamp::setState(LampState state) {
    if (state == m_state && !accessibleDescription().isEmpty())
        return;
    m_state = state;
    setAccessibleDescription(colorName(state));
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
    const QString named =
        m_word ? m_name + QStringLiteral(": ") + m_word(m_state).toString() : m_name;
    if (named != accessibleName())
        setAccessibleName(named);
}

QString Lamp::colorName(LampState state) {
    switch (state) {
    case LampState::Red: return QStringLiteral("red");
    case LampState::Grey: return QStringLiteral("grey");
    case LampState::White: return QStringLiteral("white");
    case LampState::Yellow: return QStringLiteral("yellow");
    case LampState::Black: return QStringLiteral("black");
    case LampState::DarkGrey: return QStringLiteral("dark grey");
    case LampState::LightGrey: return QStringLiteral("light grey");
    }
    Q_UNREACHABLE();
}

QColor Lamp::colorOf(LampState state) {
    switch (state) {
    case LampState::Red: return {255, 0, 0};
    case LampState::Grey: return {169, 169, 169};
    case LampState::White: return {255, 255, 255};
    case LampState::Yellow: return {255, 255, 0};
    case LampState::Black: return {0, 0, 0};
    case LampState::DarkGrey: return {105, 105, 105};
    case LampState::LightGrey: return {211, 211, 211};
    }
    Q_UNREACHABLE();
}

void Lamp::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(color());
    QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (m_shape == Shape::Circle) {
        const qreal d = qMin(area.width(), area.height());
        area = QRectF(area.center().x() - d / 2, area.center().y() - d / 2, d, d);
    }
    painter.drawEllipse(area);
}

} // namespace rmt
