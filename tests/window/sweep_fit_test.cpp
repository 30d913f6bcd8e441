// The texts of the sweep frame and the configuration frame at the scale the
// test runs at (CTest runs it at 100 %, 150 % and 200 %): the sweep status
// line overlaps no other control, and a status line shows its whole text, or
// ends in "…" and shows it all in its tooltip; nothing is cut at its edge.
#include "window_fixture.h"

#include "app/widgets/control_names.h"
#include "app/widgets/fitting_label.h"

#include <QGroupBox>
#include <QTest>
#include <QToolTip>

using namespace rmt;
using namespace rmt::test;
using namespace Qt::StringLiterals;

class SweepFitTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        m_fixture = std::make_unique<WindowFixture>();
        m_fixture->window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_fixture->window.get()));
    }
    void cleanup() { m_fixture.reset(); }

    // The longest lines the sweep writes, and the result it leaves.
    void sweepStatusStaysInItsPlace_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("progress") << u"IP LIST：Scaning...192.168.100.254  253 of 253 hosts done, 253 found, 254 s left"_s;
        QTest::newRow("result") << u"IP list：scan completed, 253 found in 76.4 s"_s;
        QTest::newRow("stopped") << u"IP list：stopped at 192.168.100.200, 12 found"_s;
    }
    void sweepStatusStaysInItsPlace() {
        QFETCH(QString, text);
        Controls& c = m_fixture->controls();
        auto& status = c.get<FittingLabel>(control::SweepStatus);
        status.setText(text);
        m_fixture->window->grab(); // paints at the scale of the run
        const QGroupBox& frame = c.frame(control::SweepFrame);
        QVERIFY(frame.rect().contains(status.geometry()));
        for (QWidget* other : frame.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (other != &status && other->isVisible())
                QVERIFY2(!other->geometry().intersects(status.geometry()),
                         qPrintable(other->objectName()));
        QVERIFY2(status.showsWholeText(), qPrintable(QString::number(status.drawnPointSize())));
        QVERIFY(status.drawnPointSize() >= 7);
    }

    // A verdict longer than its line ends in "…" and says all in its tooltip;
    // one that fits has no tooltip of its own.
    void writeProgressShowsItsWholeText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("whole");
        QTest::newRow("verified") << u"verified: the module holds what was written"_s << false;
        QTest::newRow("item") << u"item 3 of 9"_s << true;
    }
    void writeProgressShowsItsWholeText() {
        QFETCH(QString, text);
        QFETCH(bool, whole);
        auto& progress = m_fixture->controls().get<FittingLabel>(control::WriteProgress);
        progress.setText(text);
        m_fixture->window->grab();
        QCOMPARE(progress.showsWholeText(), whole);
        QHelpEvent tip(QEvent::ToolTip, progress.rect().center(), progress.mapToGlobal(progress.rect().center()));
        QApplication::sendEvent(&progress, &tip);
        if (whole)
            QVERIFY(!QToolTip::isVisible());
        else
            QTRY_COMPARE(QToolTip::text(), text);
        QToolTip::hideText();
    }

private:
    std::unique_ptr<WindowFixture> m_fixture;
};

QTEST_MAIN(SweepFitTest)
#include "sweep_fit_test.moc"
