// The typed controls of the main window as its layout fills them: every
// member gets the control of its name, and a layout that lacks one, makes
// one of another type or makes one twice is told, by name.
#include "app/widgets/form1_controls.h"
#include "app/widgets/layout_builder.h"
#include "app/widgets/layout_table.h"

#include <QApplication>
#include <QTest>
#include <vector>

using namespace rmt;
using namespace Qt::StringLiterals;

namespace {

enum class Fault { None, Missing, WrongType, Twice };

QStringList problemsOf(const std::vector<ControlRow>& rows) {
    QWidget client;
    Form1Controls controls;
    Form1ControlKeeper keeper(controls);
    buildControls(client, rows, [&keeper](QWidget& made) { keeper.keep(made); });
    return keeper.problems();
}

} // namespace

class Form1ControlsTest : public QObject {
    Q_OBJECT
private slots:
    void everyMemberHoldsTheControlOfItsName() {
        QWidget client;
        Form1Controls controls;
        Form1ControlKeeper keeper(controls);
        buildControls(client, form1Rows(), [&keeper](QWidget& made) { keeper.keep(made); });
        QCOMPARE(keeper.problems(), QStringList());
        QCOMPARE(controls.Command16, client.findChild<QPushButton*>(u"Command16"_s));
        QCOMPARE(controls.port, client.findChild<QComboBox*>(u"port"_s));
        QCOMPARE(controls.LocalIp[3], client.findChild<QLineEdit*>(u"IP4"_s));
        QCOMPARE(controls.RelayLamps[9], client.findChild<Lamp*>(u"LED10"_s));
        QCOMPARE(controls.txtReceive, client.findChild<StatusBox*>(u"txtReceive"_s));
    }

    void aLayoutThatFailsAMemberIsTold_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("problem");
        QTest::newRow("no row") << u"Command16"_s << int(Fault::Missing)
                                << u"no control is named Command16"_s;
        QTest::newRow("one of an array") << u"GW3"_s << int(Fault::Missing)
                                         << u"no control is named GW3"_s;
        QTest::newRow("a label for a button")
            << u"peizhi"_s << int(Fault::WrongType) << u"peizhi is a QLabel, not a QPushButton"_s;
        QTest::newRow("made twice") << u"LED4"_s << int(Fault::Twice) << u"LED4 is made twice"_s;
    }
    void aLayoutThatFailsAMemberIsTold() {
        QFETCH(QString, name);
        QFETCH(int, fault);
        QFETCH(QString, problem);
        std::vector<ControlRow> rows;
        for (const ControlRow& row : form1Rows()) {
            const bool named = row.name == name;
            if (named && Fault(fault) == Fault::Missing)
                continue;
            rows.push_back(row);
            if (named && Fault(fault) == Fault::WrongType)
                rows.back().kind = ControlKind::Label;
            if (named && Fault(fault) == Fault::Twice)
                rows.push_back(row);
        }
        QCOMPARE(problemsOf(rows), QStringList{problem});
    }
};

QTEST_MAIN(Form1ControlsTest)
#include "form1_controls_test.moc"
