// What a lamp paints and says for each of its states: the colours the
// window has always shown, and their names.
#include "app/widgets/lamp.h"

#include <QApplication>
#include <QTest>

using namespace rmt;
using namespace Qt::StringLiterals;

class LampTest : public QObject {
    Q_OBJECT
private slots:
    void paintsTheColourOfItsState_data() {
        QTest::addColumn<LampState>("state");
        QTest::addColumn<QRgb>("rgb");
        QTest::addColumn<QString>("name");
        QTest::newRow("red") << LampState::Red << qRgb(255, 0, 0) << u"red"_s;
        QTest::newRow("grey") << LampState::Grey << qRgb(169, 169, 169) << u"grey"_s;
        QTest::newRow("white") << LampState::White << qRgb(255, 255, 255) << u"white"_s;
        QTest::newRow("yellow") << LampState::Yellow << qRgb(255, 255, 0) << u"yellow"_s;
        QTest::newRow("black") << LampState::Black << qRgb(0, 0, 0) << u"black"_s;
        QTest::newRow("dark grey") << LampState::DarkGrey << qRgb(105, 105, 105) << u"dark grey"_s;
        QTest::newRow("light grey")
            << LampState::LightGrey << qRgb(211, 211, 211) << u"light grey"_s;
    }
    void paintsTheColourOfItsState() {
        QFETCH(LampState, state);
        QFETCH(QRgb, rgb);
        QFETCH(QString, name);
        // Shown in another state first, so that the change is what paints.
        Lamp lamp(Lamp::Shape::Oval,
                  state == LampState::Red ? LampState::Black : LampState::Red);
        lamp.resize(40, 20);
        lamp.setState(state);
        QCOMPARE(lamp.state(), state);
        const QImage face = lamp.grab().toImage();
        QCOMPARE(QColor(face.pixel(face.rect().center())).rgb(), rgb);
        QCOMPARE(lamp.accessibleDescription(), name);
    }
};

QTEST_MAIN(LampTest)
#include "lamp_test.moc"
