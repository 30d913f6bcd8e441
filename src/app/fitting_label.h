// A label that shows all of its text: when the text outgrows the label's box
// in the label's own font, it is drawn in a smaller size of that font.
#pragma once

#include <QLabel>

namespace rmt {

class FittingLabel : public QLabel {
    Q_OBJECT
public:
    explicit FittingLabel(QWidget* parent = nullptr) : QLabel(parent) {}
    // The size the text is drawn in now; the label's font() is unchanged.
    qreal drawnPointSize() const { return m_drawnPoints; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qreal m_drawnPoints = 0;
};

} // namespace rmt
