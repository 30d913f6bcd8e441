// A filled circle or oval: the status lamps, relay lamps and legend circles.
// It tells its colour in its accessible description, since colour alone says
// nothing to a user who cannot see it; a lamp that stands for a state also
// says that state in its name ("Relay 3 lamp: open").
#pragma once

#include <QColor>
#include <QStringView>
#include <QWidget>

namespace rmt {

// The word a lamp's colour means to the user.
using LampWord = QStringView (*)(QColor);

class Lamp : public QWidget {
    Q_OBJECT
public:
    enum class Shape { Circle, Oval };
    explicit Lamp(Shape shape, QColor color, QWidget* parent = nullptr);

    void setColor(const QColor& color);
    QColor color() const { return m_color; }
    Shape shape() const { return m_shape; }

    // The accessible name is `name`, followed by the word of the colour when
    // `word` is given ("Relay 3 lamp: closed"); it follows every setColor.
    void setStateName(const QString& name, LampWord word);

    // "red", "grey", "white", "yellow", "black", "dark grey" or "light grey";
    // otherwise #rrggbb.
    static QString colorName(const QColor& color);

    static QColor red() { return {255, 0, 0}; }
    static QColor grey() { return {169, 169, 169}; }
    static QColor white() { return {255, 255, 255}; }
    static QColor yellow() { return {255, 255, 0}; }
    static QColor black() { return {0, 0, 0}; }
    static QColor darkShadow() { return {105, 105, 105}; }
    // A relay lamp whose relay has not been read since the link went.
    static QColor unknown() { return {211, 211, 211}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void nameState();

    Shape m_shape;
    QColor m_color;
    QString m_name;
    LampWord m_word = nullptr;
};

} // namespace rmt
