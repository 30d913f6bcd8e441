#include "app/fitting_label.h"

#include <QPainter>
#include <QStyle>

namespace rmt {

namespace {
constexpr qreal kSmallestPoints = 7.0;
constexpr qreal kStepPoints = 0.5;
} // namespace

void FittingLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect box = contentsRect();
    const int flags = int(alignment()) | (wordWrap() ? Qt::TextWordWrap : 0);
    QFont font = this->font();
    qreal points = font.pointSizeF();
    for (;;) {
        const QRect needed = QFontMetrics(font).boundingRect(box, flags, text());
        if (needed.height() <= box.height() || points - kStepPoints < kSmallestPoints)
            break;
        points -= kStepPoints;
        font.setPointSizeF(points);
    }
    m_drawnPoints = points;
    painter.setFont(font);
    style()->drawItemText(&painter, box, flags, palette(), isEnabled(), text(), foregroundRole());
}

} // namespace rmt
