// A filled circle or oval: the status lamps, relay lamps and legend circles.
// It tells its colour in its accessible description, since colour alone says
// nothing to a user who cannot see it.
#pragma once

#include <QColor>
#include <QWidget>

namespace rmt {

class Lamp : public QWidget {
    Q_OBJECT
public:
    enum class Shape { Circle, Oval };
    explicit Lamp(Shape shape, QColor color, QWidget* parent = nullptr);

    void setColor(const QColor& color);
    QColor color() const { return m_color; }
    Shape shape() const { return m_shape; }

    // "red", "grey", "white", "yellow", "black" or "dark grey"; otherwise #rrggbb.
    static QString colorName(const QColor& color);

    static QColor red() { return {255, 0, 0}; }
    static QColor grey() { return {169, 169, 169}; }
    static QColor white() { return {255, 255, 255}; }
    static QColor yellow() { return {255, 255, 0}; }
    static QColor black() { return {0, 0, 0}; }
    static QColor darkShadow() { return {105, 105, 105}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Shape m_shape;
    QColor m_color;
};

} // namespace rmt
