// The configuration display shows every line of a record in its box.
#include "app/widgets/fitting_label.h"

#include <QTest>

using namespace Qt::StringLiterals;

class FittingLabelTest : public QObject {
    Q_OBJECT
private slots:
    void shrinksOnlyWhatDoesNotFit_data() {
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("shrinks");
        QTest::newRow("two lines") << 2 << false;
        QTest::newRow("a nine-line record") << 9 << true;
    }
    void shrinksOnlyWhatDoesNotFit() {
        QFETCH(int, lines);
        QFETCH(bool, shrinks);
        rmt::FittingLabel label;
        label.setWordWrap(true);
        label.setAlignment(Qt::AlignTop | Qt::AlignLeft);
        QFont font = label.font();
        font.setPointSizeF(12);
        label.setFont(font);
        label.resize(185, 150);
        QStringList text;
        for (int i = 0; i < lines; ++i)
            text << u"Operation Mode: TCP Server %1"_s.arg(i);
        label.setText(text.join(u"\r\n"_s));
        label.grab(); // paints

        QCOMPARE(label.drawnPointSize() < 12, shrinks);
        QCOMPARE(label.font().pointSizeF(), 12.0);
        QFont drawn = font;
        drawn.setPointSizeF(label.drawnPointSize());
        const QRect needed = QFontMetrics(drawn).boundingRect(
            label.contentsRect(), Qt::AlignTop | Qt::AlignLeft | Qt::TextWordWrap, label.text());
        QVERIFY2(needed.height() <= label.contentsRect().height(),
                 qPrintable(QString::number(needed.height())));
    }
};

QTEST_MAIN(FittingLabelTest)
#include "fitting_label_test.moc"
