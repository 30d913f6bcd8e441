// The window in English: after View -> Language -> English no control, menu
// entry or box shows a Chinese character, and the captions the window reads
// back as state still drive it.
#include "app/widgets/control_names.h"
#include "app/window/settings_store.h"
#include "app/widgets/window_language.h"
#include "connected_reader.h"
#include "window_fixture.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

using namespace rmt;
using namespace rmt::test;
using namespace Qt::StringLiterals;

namespace {

// CJK unified ideographs (and extension A), CJK punctuation, full-width forms.
bool hasChinese(const QString& text) {
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if ((u >= 0x3000 && u <= 0x303F) || (u >= 0x3400 && u <= 0x4DBF) ||
            (u >= 0x4E00 && u <= 0x9FFF) || (u >= 0xFF00 && u <= 0xFFEF))
            return true;
    }
    return false;
}

// Every text a person or a screen reader meets on `root` and what it owns.
QStringList shownTexts(const QWidget& root) {
    QStringList texts{root.windowTitle()};
    QList<QWidget*> widgets = root.findChildren<QWidget*>();
    for (QWidget* w : widgets) {
        texts << w->toolTip() << w->accessibleName() << w->accessibleDescription();
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            texts << b->text();
        if (auto* l = qobject_cast<QLabel*>(w))
            texts << l->text();
        if (auto* g = qobject_cast<QGroupBox*>(w))
            texts << g->title();
        if (auto* e = qobject_cast<QLineEdit*>(w))
            texts << e->text() << e->placeholderText();
        if (auto* c = qobject_cast<QComboBox*>(w))
            for (int i = 0; i < c->count(); ++i)
                texts << c->itemText(i);
        if (auto* t = qobject_cast<QTreeWidget*>(w))
            texts << t->headerItem()->text(0);
    }
    for (QAction* a : root.findChildren<QAction*>())
        texts << a->text() << a->toolTip();
    for (QMenu* m : root.findChildren<QMenu*>())
        texts << m->title();
    return texts;
}

QStringList chinese(const QStringList& texts) {
    QStringList found;
    for (const QString& t : texts)
        if (hasChinese(t))
            found << t;
    return found;
}

// A relay switched, answered and switched again, then every relay opened:
// the captions the replies set decide what the next click sends.
struct RelayRun {
    QList<QByteArray> sent;
    QStringList captions;
};
RelayRun switchRelays() {
    ConnectedReader f;
    RelayRun run;
    f.click(u"C3"_s);
    f.receiveHex("0101");
    f.net.clock.advance(100);
    run.captions << f.controls().button(u"C3"_s).text();
    f.net.clock.advance(2000);
    f.click(u"C3"_s);
    f.receiveHex("0100");
    f.net.clock.advance(2100);
    run.captions << f.controls().button(u"C3"_s).text();
    f.click(control::Con.toString());
    f.net.clock.advance(2100);
    run.sent = f.net.tcp->sent;
    return run;
}

} // namespace

class EnglishWindowTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { QVERIFY(useLanguage(Language::Original)); }

    void originalShowsTheSourceTexts() {
        WindowFixture f;
        QCOMPARE(f.controls().button(control::RelaySwitches[0]).text(), u"打开"_s);
        QVERIFY(!chinese(shownTexts(*f.window)).isEmpty());
        auto* original = f.window->findChild<QAction*>(control::LanguageOriginalAction.toString());
        QVERIFY(original && original->isChecked());
    }

    void englishShowsNoChinese() {
        QVERIFY(useLanguage(Language::English));
        WindowFixture f;
        auto* english = f.window->findChild<QAction*>(control::LanguageEnglishAction.toString());
        QVERIFY(english && english->isChecked());
        QCOMPARE(f.controls().button(control::RelaySwitches[0]).text(), u"Open"_s);
        QCOMPARE(f.controls().button(control::Con).text(), u"All open"_s);
        QCOMPARE(f.controls().button(control::Coff).text(), u"All closed"_s);
        QCOMPARE(f.controls().combo(control::workways).itemText(0), u"TCP server"_s);
        QCOMPARE(f.controls().check(control::Checkxin).text(), u"Keep alive"_s);
        QCOMPARE(f.controls().combo(control::KANUM).count(), 4);
        QCOMPARE(chinese(shownTexts(*f.window)), QStringList());

        // The boxes met along the way: a relay click without a link, Read
        // Config without a row, a search that finds no module.
        f.controls().button(control::RelaySwitches[2]).setEnabled(true);
        f.click(control::RelaySwitches[2].toString());
        f.controls().button(control::Cread).setEnabled(true);
        f.click(control::Cread.toString());
        f.controls().button(control::Command9).setEnabled(true);
        f.click(control::Command9.toString());
        f.click(control::Command16.toString());
        f.net.clock.advance(5000);
        QVERIFY(f.notices.messages.size() >= 3);
        QStringList boxes;
        for (const RecordedMessage& m : f.notices.messages)
            boxes << m.text << m.title;
        QCOMPARE(chinese(boxes).join(u" / "_s), QString());
        QCOMPARE(chinese(shownTexts(*f.window)), QStringList());
        for (QWidget* w : f.window->findChildren<QWidget*>())
            if (w->isWindow() && w != f.window.get())
                QCOMPARE(chinese(shownTexts(*w)), QStringList());
    }

    // The switches' captions are the relays' state: in English the window
    // sends what it sends with the original captions.
    void captionsStillDriveTheRelays() {
        const RelayRun original = switchRelays();
        QVERIFY(useLanguage(Language::English));
        const RelayRun english = switchRelays();
        QCOMPARE(english.sent, original.sent);
        // The first reply turned the switch to "关闭", so the second click
        // sent another frame than the first.
        QCOMPARE(original.captions.first(), u"关闭"_s);
        QVERIFY(original.sent.size() >= 3 && original.sent[0] != original.sent[1]);
        QStringList expected;
        for (const QString& caption : original.captions)
            expected << (caption == u"关闭"_s ? u"Close"_s : u"Open"_s);
        QCOMPARE(english.captions, expected);
    }

    // The choice is kept when the window closes and read at the next start;
    // none kept reads as the original texts.
    void theChoiceIsRemembered() {
        QTemporaryDir dir;
        QSettings settings(dir.filePath(u"settings.ini"_s), QSettings::IniFormat);
        SettingsStore store(settings);
        QCOMPARE(store.language(), Language::Original);
        {
            WindowFixture f;
            f.window->findChild<QAction*>(control::LanguageEnglishAction.toString())->trigger();
            store.save(*f.window);
        }
        QCOMPARE(settings.value(u"window/language"_s).toString(), u"english"_s);
        QCOMPARE(store.language(), Language::English);
        QVERIFY(useLanguage(store.language()));
        WindowFixture f;
        QCOMPARE(f.controls().button(control::Cread).text(), u"Refresh"_s);
        f.window->findChild<QAction*>(control::LanguageOriginalAction.toString())->trigger();
        QVERIFY(
            !f.window->findChild<QAction*>(control::LanguageEnglishAction.toString())->isChecked());
        store.save(*f.window);
        QCOMPARE(store.language(), Language::Original);
    }
};

QTEST_MAIN(EnglishWindowTest)
#include "english_window_test.moc"
