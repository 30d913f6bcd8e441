#include "app/widgets/fitting_label.h"
#include "app/widgets/window_texts.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>
#include <QToolTip>

namespace rmt {

using namespace Qt::StringLiterals;

namespace {

constexpr qreal kSmallestPoints = 7.0;
constexpr qreal kStepPoints = 0.5;
constexpr QChar kLineBreak = QChar::LineSeparator;

// The label's line breaks, as a text layout takes them.
QString withLineBreaks(QString text) {
    return text.replace(u"\r\n"_s, QString(kLineBreak)).replace(u'\n', kLineBreak).replace(u'\r', kLineBreak);
}

// Lays `text` out in `font` within `box`; true when all of it fits.
bool fill(QTextLayout& layout, const QString& text, const QFont& font, const QTextOption& option,
          const QRect& box) {
    layout.setText(text);
    layout.setFont(font);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal top = 0, widest = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLeadingIncluded(true);
        line.setLineWidth(box.width());
        line.setPosition({0, top});
        top += line.height();
        widest = qMax(widest, line.naturalTextWidth());
    }
    layout.endLayout();
    return top <= box.height() && widest <= box.width();
}

// The lines of `layout` that fit in `box`, each cut short with "…" where it is
// too wide, the last one also where text follows that does not fit.
QString cutShort(const QTextLayout& layout, const QFont& font, const QRect& box) {
    const QFontMetricsF metrics(font);
    const QString text = layout.text();
    QStringList lines;
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        const bool last = i + 1 == layout.lineCount() ||
                          layout.lineAt(i + 1).rect().bottom() > box.height();
        QString shown = text.mid(line.textStart(), last ? -1 : line.textLength());
        shown.remove(kLineBreak);
        if (last && line.textStart() + line.textLength() < text.size())
            shown = text.mid(line.textStart()).replace(kLineBreak, u' ') + u'…';
        lines << metrics.elidedText(shown, Qt::ElideRight, box.width());
        if (last)
            break;
    }
    return lines.join(kLineBreak);
}

} // namespace

void FittingLabel::setSelectable(bool on) {
    m_selectable = on;
    setFocusPolicy(on && !text().isEmpty() ? Qt::StrongFocus : Qt::NoFocus);
    setContextMenuPolicy(on ? Qt::DefaultContextMenu : Qt::NoContextMenu);
}

void FittingLabel::layOut() const {
    const QRect box = contentsRect();
    if (m_laid && text() == m_laidText && box == m_laidBox && font() == m_laidFont)
        return;
    m_laid = true;
    m_laidText = text();
    m_laidBox = box;
    m_laidFont = font();
    m_anchor = m_position = 0;

    const QString shown = withLineBreaks(text());
    QTextOption option(alignment() & Qt::AlignHorizontal_Mask);
    option.setWrapMode(wordWrap() ? QTextOption::WrapAtWordBoundaryOrAnywhere
                                  : QTextOption::NoWrap);
    QFont drawn = font();
    qreal points = drawn.pointSizeF();
    bool fits = fill(m_layout, shown, drawn, option, box);
    while (!fits && points - kStepPoints >= kSmallestPoints) {
        points -= kStepPoints;
        drawn.setPointSizeF(points);
        fits = fill(m_layout, shown, drawn, option, box);
    }
    m_drawnPoints = points;
    m_cut = !fits;
    if (m_cut) {
        option.setWrapMode(QTextOption::NoWrap);
        fill(m_layout, cutShort(m_layout, drawn, box), drawn, option, box);
    }
}

void FittingLabel::paintEvent(QPaintEvent*) {
    layOut();
    if (m_selectable)
        setFocusPolicy(text().isEmpty() ? Qt::NoFocus : Qt::StrongFocus);
    QPainter painter(this);
    const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
    painter.setPen(palette().color(group, foregroundRole()));
    QList<QTextLayout::FormatRange> selected;
    if (m_anchor != m_position) {
        QTextCharFormat marked;
        marked.setBackground(palette().brush(group, QPalette::Highlight));
        marked.setForeground(palette().brush(group, QPalette::HighlightedText));
        selected.append({qMin(m_anchor, m_position), qAbs(m_anchor - m_position), marked});
    }
    m_layout.draw(&painter, contentsRect().topLeft(), selected);
}

bool FittingLabel::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty()) {
        layOut();
        if (m_cut)
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text(), this);
        else
            QToolTip::hideText();
        return true;
    }
    return QLabel::event(event);
}

int FittingLabel::positionAt(QPoint point) {
    layOut();
    const QPointF at = point - contentsRect().topLeft();
    for (int i = 0; i < m_layout.lineCount(); ++i) {
        const QTextLine line = m_layout.lineAt(i);
        if (at.y() < line.rect().bottom() || i + 1 == m_layout.lineCount())
            return line.xToCursor(at.x());
    }
    return 0;
}

void FittingLabel::select(int anchor, int position) {
    const int end = int(m_layout.text().size());
    m_anchor = qBound(0, anchor, end);
    m_position = qBound(0, position, end);
    update();
}

QString FittingLabel::selection() const {
    const QString shown = m_layout.text();
    const int from = qMin(m_anchor, m_position), to = qMax(m_anchor, m_position);
    if (from == 0 && to == shown.size() && to > 0)
        return QString(text()).replace(u"\r\n"_s, u"\n"_s);
    return shown.mid(from, to - from).replace(kLineBreak, u'\n');
}

void FittingLabel::selectAll() {
    layOut();
    select(0, int(m_layout.text().size()));
}

void FittingLabel::copy() const {
    if (const QString chosen = selection(); !chosen.isEmpty())
        QApplication::clipboard()->setText(chosen);
}

void FittingLabel::mousePressEvent(QMouseEvent* event) {
    if (!m_selectable || event->button() != Qt::LeftButton)
        return QLabel::mousePressEvent(event);
    const int at = positionAt(event->position().toPoint());
    select(event->modifiers() & Qt::ShiftModifier ? m_anchor : at, at);
}

void FittingLabel::mouseMoveEvent(QMouseEvent* event) {
    if (!m_selectable || !(event->buttons() & Qt::LeftButton))
        return QLabel::mouseMoveEvent(event);
    select(m_anchor, positionAt(event->position().toPoint()));
}

void FittingLabel::mouseDoubleClickEvent(QMouseEvent* event) {
    if (!m_selectable)
        return QLabel::mouseDoubleClickEvent(event);
    selectAll();
}

void FittingLabel::keyPressEvent(QKeyEvent* event) {
    if (!m_selectable)
        return QLabel::keyPressEvent(event);
    if (event->matches(QKeySequence::Copy))
        return copy();
    if (event->matches(QKeySequence::SelectAll))
        return selectAll();
    layOut();
    const int end = int(m_layout.text().size());
    const bool extend = event->modifiers() & Qt::ShiftModifier;
    int to = m_position;
    switch (event->key()) {
    case Qt::Key_Left: to = m_layout.previousCursorPosition(m_position); break;
    case Qt::Key_Right: to = m_layout.nextCursorPosition(m_position); break;
    case Qt::Key_Home: to = 0; break;
    case Qt::Key_End: to = end; break;
    default: return QLabel::keyPressEvent(event);
    }
    select(extend ? m_anchor : to, to);
}

void FittingLabel::contextMenuEvent(QContextMenuEvent* event) {
    if (!m_selectable)
        return QLabel::contextMenuEvent(event);
    QMenu menu(this);
    QAction* copyAction = menu.addAction(WindowText::tr("Copy"), this, &FittingLabel::copy);
    copyAction->setShortcut(QKeySequence::Copy);
    copyAction->setEnabled(!selection().isEmpty());
    menu.addAction(WindowText::tr("Select All"), this, &FittingLabel::selectAll)
        ->setShortcut(QKeySequence::SelectAll);
    menu.exec(event->globalPos());
}

} // namespace rmt
