// What a screen reader hears of the window, through Qt's accessibility
// interfaces (the same rules tests/a11y walks over AT-SPI): every control has
// a name, none shares name and role with another in its frame, a label is
// heard as it reads, and names follow what the eye sees as it changes.
#include "window_fixture.h"

#include "app/widgets/control_names.h"
#include "app/widgets/fitting_label.h"
#include "app/logs/log_windows.h"

#include <QAccessible>
#include <QSet>
#include <QTest>

using namespace rmt;
using namespace rmt::test;
using namespace Qt::StringLiterals;

namespace {

// Roles that only hold other objects.
bool isContainer(QAccessible::Role role) {
    return role == QAccessible::Client || role == QAccessible::Pane ||
           role == QAccessible::ScrollBar || role == QAccessible::MenuBar ||
           role == QAccessible::PopupMenu || role == QAccessible::Grouping;
}

// walk() takes the name of a window or dialog as the frame for what lies below it, and asks only
// for a title, not for the rules it applies to controls.
bool isWindow(QAccessible::Role role) {
    return role == QAccessible::Window || role == QAccessible::Dialog;
}

// The role comes out as a number. The three strings go in with one arg() call, so a "%" in a name
// is not taken for a place marker.
QString describe(QAccessibleInterface* face, const QString& frame) {
    return u"%1 \"%2\" (%3) in \"%4\""_s.arg(face->role())
        .arg(face->text(QAccessible::Name), face->object()->objectName(), frame);
}

// The faults of the tree under `face`, as a screen reader would meet them.
void walk(QAccessibleInterface* face, QString frame, QSet<QString>& seen, QStringList& faults) {
    // An invisible object ends the walk of its whole branch: its children are neither judged nor
    // entered in `seen`. A window must therefore be showing before its tree is checked.
    if (!face || face->state().invisible)
        return;
    const QAccessible::Role role = face->role();
    const QString name = face->text(QAccessible::Name);
    // `frame` is a copy, so a new one holds for this object's descendants but not for its
    // siblings. A grouping without a name keeps the frame around it, so the controls inside still
    // compete for names with those outside.
    if (isWindow(role) || (role == QAccessible::Grouping && !name.isEmpty()))
        frame = name;
    if (isWindow(role) && name.isEmpty())
        faults << u"a window without a title: "_s + describe(face, frame);
    if (isContainer(role)) {
        // Containers are spared the name checks, but Tab must not stop on one, where there is
        // nothing to operate. Objects that are not widgets have no focus policy and pass.
        if (auto* w = qobject_cast<QWidget*>(face->object()); w && w->focusPolicy() & Qt::TabFocus)
            faults << u"a tab stop that holds nothing: "_s + describe(face, frame);
    } else if (!isWindow(role)) {
        const auto* label = qobject_cast<QLabel*>(face->object());
        const QString shown = label ? label->text() : QString();
        // Only a label with no text at the moment may go without a name.
        if (name.isEmpty() && !(label && shown.isEmpty()))
            faults << u"a control with no name: "_s + describe(face, frame);
        // A label's text has to be its name or its description, word for word. A label showing
        // "12345678" under a fixed name passes only if its description reads "12345678".
        if (label && !shown.isEmpty() && shown != name &&
            shown != face->text(QAccessible::Description))
            faults << u"a label that hides \"%1\": "_s.arg(shown) + describe(face, frame);
        // A name may recur in another frame or with another role: a button and a label both called
        // "Port" give different keys. A second button "Port" in the same frame repeats the key and
        // is reported.
        const QString key = u"%1|%2|%3"_s.arg(frame).arg(role).arg(name);
        if (!name.isEmpty() && seen.contains(key))
            faults << u"two controls of one name and role: "_s + describe(face, frame);
        seen.insert(key);
    }
    for (int i = 0; i < face->childCount(); ++i)
        walk(face->child(i), frame, seen, faults);
}

// Each window starts with an empty set, so a name used in the main window may recur in a log
// window.
QStringList faultsOf(QWidget& window) {
    QSet<QString> seen;
    QStringList faults;
    walk(QAccessible::queryAccessibleInterface(&window), {}, seen, faults);
    return faults;
}

// Qt keeps ownership of the interface, so callers must not delete it.
QAccessibleInterface* faceOf(QWidget& w) { return QAccessible::queryAccessibleInterface(&w); }


} // namespace

// One test walks whole trees for faults, another follows the tab chain, and the rest ask the
// interfaces of single widgets, often after changing them. Each test function and each data row
// gets its own window, so texts and states set in one do not reach the next.
class AccessibilityTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        m_fixture = std::make_unique<WindowFixture>();
        // Without this the main window would count as invisible, and walk() would turn back at its
        // root.
        m_fixture->window->show();
    }
    // Qt Test calls this after each function and row, failed ones included, so the old window is
    // gone before init() builds the next.
    void cleanup() { m_fixture.reset(); }

    // The changing texts are set to what they show in use, so that a fixed
    // name that hid them would show.
    void theTreeHasNoFaults() {
        Controls& c = m_fixture->controls();
        c.label(control::LinkState).setText(u"connected to 127.0.0.2 since 10:00:00"_s);
        c.label(control::SweepStatus).setText(u"IP list：scan completed, 1 found in 0.40 s"_s);
        c.label(control::WriteProgress).setText(u"verified: the module holds what was written"_s);
        c.label(control::message).setText(u"Please first choose device IP, configuration"_s);
        c.label(control::ID0).setText(u"01-0A-FF-10-01"_s);
        c.label(control::ID1).setText(u"12345678"_s);
        LogWindows& logs = m_fixture->window->logs();
        // The log windows have to be showing as well, or their trees would be skipped.
        logs.trafficAction().trigger();
        logs.cardAction().trigger();
        for (QWidget* window : {static_cast<QWidget*>(m_fixture->window.get()),
                                static_cast<QWidget*>(&logs.trafficWindow()),
                                static_cast<QWidget*>(&logs.cardWindow())}) {
            const QStringList faults = faultsOf(*window);
            // The joined list puts each fault of the window on its own line of the failure
            // message, not just the first.
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        }
        for (QWidget* window :
             {static_cast<QWidget*>(&logs.trafficWindow()), static_cast<QWidget*>(&logs.cardWindow())}) {
            // The walk only asks that a title is not empty; here the name must equal the title
            // exactly.
            QCOMPARE(faceOf(*window)->role(), QAccessible::Window);
            QCOMPARE(faceOf(*window)->text(QAccessible::Name), window->windowTitle());
        }
    }

    // A label that changes is heard with its new text (the event that tells a
    // screen reader so needs a live bridge: tests/a11y listens for it).
    void changingLabelsAreHeardAsTheyRead_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("what");
        QTest::newRow("LinkState") << u"LinkState"_s << u"Reader link state"_s;
        QTest::newRow("SweepStatus") << u"SweepStatus"_s << u"Sweep progress"_s;
        QTest::newRow("WriteProgress") << u"WriteProgress"_s << u"Write progress"_s;
        QTest::newRow("message") << u"message"_s << u"Status and hints"_s;
    }
    void changingLabelsAreHeardAsTheyRead() {
        QFETCH(QString, name);
        QFETCH(QString, what);
        QLabel& label = m_fixture->controls().label(name);
        // The name has to follow this new text, while the description keeps the fixed purpose
        // given in the row.
        label.setText(u"lost at 10:00:05: the reader closed the connection"_s);
        QAccessibleInterface* face = faceOf(label);
        QCOMPARE(face->text(QAccessible::Name), label.text());
        QCOMPARE(face->text(QAccessible::Description), what);
        auto* text = face->textInterface();
        // The interface pointer is null when an object offers no text, so it is checked before
        // use.
        QVERIFY(text);
        QCOMPARE(text->text(0, text->characterCount()), label.text());
    }

    void trafficCountsAreHeardAsTheyRead() {
        LogWindows& logs = m_fixture->window->logs();
        for (const auto& [window, name] :
             {std::pair{static_cast<QWidget*>(&logs.trafficWindow()), u"TrafficCounts"_s},
              std::pair{static_cast<QWidget*>(&logs.cardWindow()), u"CardRecent"_s}}) {
            window->show();
            auto* counts = window->findChild<QLabel*>(name);
            // The pointer is tested before the text is read. An empty text is refused because the
            // comparison below could then pass with nothing to hear.
            QVERIFY(counts && !counts->text().isEmpty());
            QCOMPARE(faceOf(*counts)->text(QAccessible::Name), counts->text());
        }
    }

    // The caption first, then the relay its place stands for; the name
    // follows the caption the panel gives the button.
    void relayButtonsSayTheirRelay() {
        Controls& c = m_fixture->controls();
        // The arrays count from 0 and the spoken relays from 1: index 2 is relay 3, index 7 is
        // relay 8.
        QCOMPARE(faceOf(c.button(control::RelaySwitches[2]))->text(QAccessible::Name),
                 u"打开, relay 3"_s);
        QCOMPARE(faceOf(c.button(control::RelayReads[7]))->text(QAccessible::Name),
                 u"读取, relay 8"_s);
        c.button(control::RelaySwitches[2]).setText(u"关闭"_s);
        QCOMPARE(faceOf(c.button(control::RelaySwitches[2]))->text(QAccessible::Name),
                 u"关闭, relay 3"_s);
        QCOMPARE(faceOf(c.button(control::RelaySwitches[2]))->role(), QAccessible::Button);
        // A screen reader presses the button through this action, so a name and role alone are not
        // enough.
        QVERIFY(faceOf(c.button(control::RelaySwitches[2]))
                    ->actionInterface()
                    ->actionNames()
                    .contains(QAccessibleActionInterface::pressAction()));
    }

    void lampsSayTheirState_data() {
        QTest::addColumn<QString>("lamp");
        QTest::addColumn<LampState>("state");
        QTest::addColumn<QString>("name");
        // The wording depends on the lamp as well as the colour: red reads "open" on LED3, "on" on
        // LED9 and "relay opened" on the legend.
        QTest::newRow("open") << u"LED3"_s << LampState::Red << u"Relay 3 lamp: open"_s;
        QTest::newRow("closed") << u"LED3"_s << LampState::Grey << u"Relay 3 lamp: closed"_s;
        QTest::newRow("no valid answer")
            << u"LED8"_s << LampState::Yellow << u"Relay 8 lamp: no valid answer"_s;
        QTest::newRow("unknown") << u"LED1"_s << LampState::White
                                 << u"Relay 1 lamp: state unknown"_s;
        QTest::newRow("all opened") << u"LED9"_s << LampState::Red << u"All opened indicator: on"_s;
        QTest::newRow("all closed off")
            << u"LED10"_s << LampState::Black << u"All closed indicator: off"_s;
        QTest::newRow("legend") << u"Shapered"_s << LampState::Red << u"Legend: relay opened"_s;
    }
    void lampsSayTheirState() {
        QFETCH(QString, lamp);
        QFETCH(LampState, state);
        QFETCH(QString, name);
        Lamp& shape = m_fixture->controls().lamp(lamp);
        // Another state is set first, so the tested one is a real change whatever the lamp started
        // with: Grey is reached from Red, the others from Grey.
        shape.setState(state == LampState::Grey ? LampState::Red : LampState::Grey);
        shape.setState(state);
        QCOMPARE(faceOf(shape)->text(QAccessible::Name), name);
        QCOMPARE(faceOf(shape)->text(QAccessible::Description), Lamp::colorName(state));
        QCOMPARE(faceOf(shape)->role(), QAccessible::StaticText);
    }

    // Named by what they set, valued by what they show.
    void inputsAreNamedByTheirLabel_data() {
        QTest::addColumn<QString>("combo");
        QTest::addColumn<QString>("name");
        QTest::newRow("workways") << u"workways"_s << u"Mode"_s;
        QTest::newRow("port") << u"port"_s << u"Port"_s;
        QTest::newRow("SearchOn") << u"SearchOn"_s << u"Search on"_s;
        QTest::newRow("BaudRate2") << u"BaudRate2"_s << u"Baud rate"_s;
    }
    void inputsAreNamedByTheirLabel() {
        QFETCH(QString, combo);
        QFETCH(QString, name);
        QComboBox& box = m_fixture->controls().combo(combo);
        // An editable box takes typed text; a fixed one can only show an entry from its list, so
        // the last is chosen.
        if (box.isEditable())
            box.setEditText(u"50001"_s);
        else
            box.setCurrentIndex(box.count() - 1);
        QCOMPARE(faceOf(box)->text(QAccessible::Name), name);
        QCOMPARE(faceOf(box)->text(QAccessible::Value), box.currentText());
        QCOMPARE(faceOf(box)->role(), QAccessible::ComboBox);
        // The line edit inside an editable box is an accessible object of its own and needs the
        // same name.
        if (box.isEditable())
            QCOMPARE(faceOf(*box.lineEdit())->text(QAccessible::Name), name);
    }

    // Every stop of the tab chain is a control with a name.
    void everyTabStopIsANamedControl() {
        QWidget* start = m_fixture->window.get();
        int stops = 0;
        // The focus chain is a ring, so coming back to the window ends the loop.
        for (QWidget* w = start->nextInFocusChain(); w != start; w = w->nextInFocusChain()) {
            if (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisibleTo(start) || !w->isEnabled())
                continue;
            ++stops;
            QAccessibleInterface* face = faceOf(*w);
            QVERIFY2(!isContainer(face->role()), qPrintable(w->objectName()));
            QVERIFY2(!face->text(QAccessible::Name).isEmpty(), qPrintable(w->objectName()));
        }
        // Guards against a loop that skipped nearly everything and so checked nothing: 31 stops
        // pass, 30 fail.
        QVERIFY(stops > 30);
    }

private:
    std::unique_ptr<WindowFixture> m_fixture;
};

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
