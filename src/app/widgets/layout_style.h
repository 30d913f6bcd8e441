// The look the fixed layout needs where the stock style differs: a frame's
// caption sits on its top line, and a check box or option caption that is
// wider than its control breaks into lines instead of being cut off.
#pragma once

#include <QProxyStyle>

namespace rmt {

class FormStyle : public QProxyStyle {
    Q_OBJECT
public:
    // Draws on top of the application's style.
    FormStyle();

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
};

} // namespace rmt
