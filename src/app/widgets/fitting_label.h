// A label that shows all of its text: when the text outgrows the label's box
// in the label's own font, it is drawn in a smaller size of that font. What
// does not fit even in the smallest size ends in "…", and the label's tooltip
// then holds the whole text. A selectable one lets the mouse and the keyboard
// select what it shows, and copies it (Ctrl+C or its context menu).
#pragma once

#include <QLabel>
#include <QTextLayout>

namespace rmt {

class FittingLabel : public QLabel {
    Q_OBJECT
public:
    explicit FittingLabel(QWidget* parent = nullptr) : QLabel(parent) {}
    // The size the text is drawn in now; the label's font() is unchanged.
    qreal drawnPointSize() const {
        layOut();
        return m_drawnPoints;
    }
    // False while the text is drawn cut short with "…".
    bool showsWholeText() const {
        layOut();
        return !m_cut;
    }

    // A selectable label that shows text is a tab stop; an empty one is none.
    void setSelectable(bool on);
    bool isSelectable() const { return m_selectable; }
    // The selected text, lines apart by "\n"; all of it when all is selected.
    QString selection() const;
    void selectAll();
    void copy() const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // Lays the text out for the label's box, font and text of now, once
    // for each of them.
    void layOut() const;
    int positionAt(QPoint point);
    void select(int anchor, int position);

    mutable QTextLayout m_layout;
    mutable QString m_laidText;
    mutable bool m_laid = false;
    mutable QRect m_laidBox;
    mutable QFont m_laidFont;
    mutable qreal m_drawnPoints = 0;
    mutable bool m_cut = false;
    bool m_selectable = false;
    mutable int m_anchor = 0;
    mutable int m_position = 0;
};

} // namespace rmt
