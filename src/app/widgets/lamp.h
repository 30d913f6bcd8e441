// A filled circle or oval: the status lamps, relay lamps and legend circles.
// It tells its colour in its accessible description, since colour alone says
// nothing to a user who cannot see it; a lamp that stands for a state also
// says that state in its name ("Relay 3 lamp: open").
#pragma once

#include <QColor>
#include <QStringView>
#include <QWidget>

namespace rmt {

// What a lamp shows, each state in one colour of its own.
enum class LampState {
    Red,
    Grey,
    White,
    Yellow,
    Black,
    DarkGrey,  // the search lamp at rest
    LightGrey, // a relay lamp whose relay has not been read since the link went
};

// The word a lamp's state means to the user.
using LampWord = QStringView (*)(LampState);

class Lamp : public QWidget {
    Q_OBJECT
public:
    enum class Shape { Circle, Oval };
    explicit Lamp(Shape shape, LampState state, QWidget* parent = nullptr);

    void setState(LampState state);
    LampState state() const { return m_state; }
    // The colour it is painted in.
    QColor color() const { return colorOf(m_state); }
    Shape shape() const { return m_shape; }

    // The accessible name is `name`, followed by the word of the state when
    // `word` is given ("Relay 3 lamp: closed"); it follows every setState.
    void setStateName(const QString& name, LampWord word);

    // "red", "grey", "white", "yellow", "black", "dark grey" or "light grey".
    static QString colorName(LampState state);
    static QColor colorOf(LampState state);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void nameState();

    Shape m_shape;
    LampState m_state = LampState::White;
    QString m_name;
    LampWord m_word = nullptr;
};

} // namespace rmt
