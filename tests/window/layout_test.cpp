// The window as the user first sees it: every control by name, kind, caption
// and default text; a fixed client area that shows every frame and fits a
// laptop's screen, and scrolls on a screen too small for it; readable fonts and
// accessible names; the notice and Help windows.
#include "window_fixture.h"

#include "app/widgets/client_view.h"

#include <QAccessible>
#include <QFile>
#include <QHeaderView>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>

using namespace Qt::StringLiterals;
using rmt::Lamp;
using rmt::StatusBox;

namespace {

// What the control shows: caption, text, current entry, header or colour.
QString shownText(QWidget* w) {
    if (auto* x = qobject_cast<QGroupBox*>(w))
        return x->title();
    if (auto* x = qobject_cast<QLabel*>(w))
        return x->text();
    if (auto* x = qobject_cast<QAbstractButton*>(w))
        return x->text();
    if (auto* x = qobject_cast<QLineEdit*>(w))
        return x->text();
    if (auto* x = qobject_cast<StatusBox*>(w))
        return x->text();
    if (auto* x = qobject_cast<QComboBox*>(w))
        return x->currentText();
    if (auto* x = qobject_cast<QTreeWidget*>(w))
        return x->headerItem()->text(0);
    if (auto* x = qobject_cast<QListWidget*>(w))
        return x->count() ? x->item(0)->text() : QString();
    if (auto* x = qobject_cast<Lamp*>(w))
        return Lamp::colorName(x->state());
    return u"?"_s;
}

QStringList entriesOf(QComboBox* combo) {
    QStringList entries;
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemData(i).toInt() != i)
            return {u"item data of %1 is not %2"_s.arg(combo->itemText(i)).arg(i)};
        entries << combo->itemText(i);
    }
    return entries;
}

QString accessibleText(QWidget* w, QAccessible::Text which) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
    return face ? face->text(which) : u"<none>"_s;
}

// The texts of the labels that name `w`: its buddy label and its frame.
QStringList labelsOf(QWidget* w) {
    QStringList texts;
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
    for (const auto& [label, relation] : face->relations(QAccessible::Label))
        texts << label->text(QAccessible::Name);
    return texts;
}

// The controls of the main window: the direct children of the client area and
// of its frames.
QList<QWidget*> layoutControls(QWidget* client) {
    QList<QWidget*> controls;
    for (QWidget* w : client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        controls << w;
        if (qobject_cast<QGroupBox*>(w))
            controls << w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    }
    return controls;
}

// The screens the window is tried on, in logical pixels: a 1366 x 768 laptop
// at 100 %, and the same at 200 %, which leaves 683 x 384.
constexpr char kScreens[] = R"({"screens": [
    {"name": "laptop", "x": 0, "y": 0, "width": 1366, "height": 768, "dpr": 1},
    {"name": "small", "x": 1366, "y": 0, "width": 683, "height": 384, "dpr": 2}]})";

QScreen* screenNamed(const QString& name) {
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->name() == name)
            return screen;
    return nullptr;
}

QStringList numbered(const QString& pattern, int from, int to) {
    QStringList names;
    for (int k = from; k <= to; ++k)
        names << pattern.arg(k);
    return names;
}

} // namespace

class LayoutTest : public QObject {
    Q_OBJECT

public:
    // Runs before the application starts: the offscreen platform then brings
    // up the screens of kScreens.
    static void initMain() {
        if (qgetenv("QT_QPA_PLATFORM") != "offscreen")
            return;
        static QTemporaryDir dir;
        QFile config(dir.filePath(u"screens.json"_s));
        if (config.open(QIODevice::WriteOnly) && config.write(kScreens) > 0)
            qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName().toUtf8());
    }

private slots:
    void init() { m_fixture = std::make_unique<rmt::test::WindowFixture>(); }
    void cleanup() { m_fixture.reset(); }

    void controlShowsItsDefault_data();
    void controlShowsItsDefault();
    void startStatesOfTheLayout();
    void everyControlLiesInsideItsFrame();
    void windowIsFixedAndShowsEveryFrame();
    void windowFitsALaptopScreen();
    void everyControlIsReachableOnASmallScreen();
    void clientViewSize_data();
    void clientViewSize();
    void fonts_data();
    void fonts();
    void chineseCaptionsHaveTheirGlyphs();
    void accessibleNames_data();
    void accessibleNames();
    void everyControlHasAnAccessibleName();
    void menu();
    void noticeWindows_data();
    void noticeWindows();
    void helpWindow();

private:
    QWidget* client() { return m_fixture->window->findChild<QWidget*>(u"client"_s); }
    QScrollArea* view() { return qobject_cast<QScrollArea*>(m_fixture->window->centralWidget()); }
    // Shows the window on the screen named `name`; false where there is none
    // or the window did not come up there.
    bool showOn(const QString& name);
    std::unique_ptr<rmt::test::WindowFixture> m_fixture;
};

void LayoutTest::controlShowsItsDefault_data() {
    QTest::addColumn<QString>("frame");
    QTest::addColumn<QByteArray>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("entries");

    auto row = [](const QString& name, const QString& frame, const char* kind, const QString& text,
                  const QStringList& entries = {}) {
        QTest::newRow(name.toUtf8().constData()) << frame << QByteArray(kind) << text << entries;
    };
    const QString client = u"client"_s;
    row(u"ListBoards"_s, client, "QTreeWidget", u"DeviceIP list       MAC  "_s);
    row(u"ListIP"_s, client, "QListWidget", {});
    row(u"ListMAC"_s, client, "QListWidget", {});
    row(u"Check2"_s, client, "QCheckBox", u"direct ip"_s);
    const QStringList dip{u"192"_s, u"168"_s, u"0"_s, u"255"_s};
    for (int k = 1; k <= 4; ++k)
        row(u"Textdip%1"_s.arg(k), client, "QLineEdit", dip[k - 1]);
    row(u"com1"_s, client, "QGroupBox", u"Device Connection"_s);
    row(u"Frame5"_s, client, "QGroupBox", u"CARD TYPE choice"_s);
    row(u"Frame3"_s, client, "QGroupBox", u"ID CONFIG"_s);
    row(u"Frame4"_s, client, "QGroupBox", u"Device Setting"_s);
    row(u"Frame11"_s, client, "QGroupBox", u"Message"_s);
    row(u"Frame1"_s, client, "QGroupBox", u"configuration"_s);
    row(u"Frame2"_s, client, "QGroupBox", u"CARD Message"_s);
    row(u"Frame7"_s, client, "QGroupBox", u"串口参数配置"_s);
    row(u"设备控制界面"_s, client, "QGroupBox", u"设备控制界面"_s);
    row(u"SweepFrame"_s, client, "QGroupBox", u"TCP sweep"_s);

    row(u"Shape14"_s, u"com1"_s, "rmt::Lamp", u"red"_s);
    row(u"Label9"_s, u"com1"_s, "QLabel", u"selected"_s);
    row(u"Shape15"_s, u"com1"_s, "rmt::Lamp", u"grey"_s);
    row(u"Label10"_s, u"com1"_s, "QLabel", u"Not select"_s);
    row(u"ShapeE"_s, u"com1"_s, "rmt::Lamp", u"dark grey"_s);
    row(u"Command16"_s, u"com1"_s, "QPushButton", u"Search Device"_s);

    row(u"KANUM"_s, u"Frame5"_s, "QComboBox", u"ID IC"_s,
        {u"ID IC"_s, u"IC卡读卡器"_s, u"身份证卡读卡器"_s, u"HID卡读卡器"_s});

    row(u"CheckIDC"_s, u"Frame3"_s, "QCheckBox", u"choose"_s);
    for (const QString& name : numbered(u"TextID%1"_s, 1, 5))
        row(name, u"Frame3"_s, "QLineEdit", u"FF"_s);

    const QString setting = u"Frame4"_s;
    row(u"lab1"_s, setting, "QLabel", u"Local IP:"_s);
    row(u"lab2"_s, setting, "QLabel", u"Subnet:"_s);
    row(u"lab3"_s, setting, "QLabel", u"Gateway:"_s);
    row(u"Label24"_s, setting, "QLabel", u"Peer IP:"_s);
    const QList<std::pair<QString, QStringList>> addresses{
        {u"IP"_s, {u"192"_s, u"168"_s, u"0"_s, u"18"_s}},
        {u"SM"_s, {u"255"_s, u"255"_s, u"255"_s, u"0"_s}},
        {u"GW"_s, {u"192"_s, u"168"_s, u"0"_s, u"1"_s}},
        {u"FIP"_s, {u"192"_s, u"168"_s, u"0"_s, u"88"_s}}};
    for (const auto& [prefix, parts] : addresses)
        for (int k = 1; k <= 4; ++k)
            row(prefix + QString::number(k), setting, "QLineEdit", parts[k - 1]);
    row(u"LAB12"_s, setting, "QLabel", u"Port:"_s);
    row(u"port"_s, setting, "QComboBox", u"50000"_s);
    row(u"Label21"_s, setting, "QLabel", u"Mode:"_s);
    row(u"workways"_s, setting, "QComboBox", u"TCP Serve"_s,
        {u"TCP Serve"_s, u"TCP Client"_s, u"UDP Client"_s, u"UDP Serve"_s});
    row(u"Checkxin"_s, setting, "QCheckBox", u"Keep Alived"_s);
    row(u"Option1"_s, setting, "QRadioButton", u"Static IP"_s);
    row(u"Option2"_s, setting, "QRadioButton", u"DHCP"_s);

    row(u"message"_s, u"Frame11"_s, "rmt::FittingLabel", {});

    row(u"Label3"_s, u"Frame1"_s, "QLabel", u"configuration status"_s);
    row(u"Check3"_s, u"Frame1"_s, "QCheckBox", u"ENABLE Operate"_s);
    row(u"txtReceive"_s, u"Frame1"_s, "rmt::StatusBox", u"192.168.0.10"_s);
    row(u"Commands"_s, u"Frame1"_s, "QPushButton", u"SCAN"_s);
    row(u"peizhi"_s, u"Frame1"_s, "QPushButton", u"Connect"_s);
    row(u"Command9"_s, u"Frame1"_s, "QPushButton", u"Read Config"_s);

    row(u"Label20"_s, u"Frame2"_s, "QLabel", u"Device ID"_s);
    row(u"ID0"_s, u"Frame2"_s, "QLabel", {});
    row(u"Label22"_s, u"Frame2"_s, "QLabel", u"CARD ID"_s);
    row(u"ID1"_s, u"Frame2"_s, "QLabel", {});
    row(u"ids"_s, u"Frame2"_s, "rmt::Lamp", u"white"_s);

    const QString serial = u"Frame7"_s;
    row(u"Label11"_s, serial, "QLabel", u"串口波特率:"_s);
    row(u"BaudRate2"_s, serial, "QComboBox", u"1200"_s,
        {u"300"_s, u"600"_s, u"1200"_s, u"2400"_s, u"4800"_s, u"9600"_s, u"14400"_s, u"19200"_s,
         u"28800"_s, u"38400"_s, u"57600"_s, u"115200"_s, u"230400"_s});
    row(u"Label4"_s, serial, "QLabel", u"数据位:"_s);
    row(u"Combo4"_s, serial, "QComboBox", u"8"_s);
    row(u"Label5"_s, serial, "QLabel", u"停止位:"_s);
    row(u"Combo2"_s, serial, "QComboBox", u"1"_s);
    row(u"Label6"_s, serial, "QLabel", u"奇偶位:"_s);
    row(u"Combo3"_s, serial, "QComboBox", u"无"_s, {u"无"_s, u"奇"_s, u"偶"_s});
    row(u"Check1"_s, serial, "QCheckBox", u"硬件流控"_s);
    row(u"Label23"_s, serial, "QLabel", u"串口默认配置 不需要修改"_s);

    const QString relays = u"设备控制界面"_s;
    row(u"Shapered"_s, relays, "rmt::Lamp", u"red"_s);
    row(u"Label1"_s, relays, "QLabel", u"继电器已打开"_s);
    row(u"Shapegreen"_s, relays, "rmt::Lamp", u"grey"_s);
    row(u"Label2"_s, relays, "QLabel", u"继电器已关闭"_s);
    row(u"Shape8"_s, relays, "rmt::Lamp", u"yellow"_s);
    row(u"Label7"_s, relays, "QLabel", u"控制命令无效"_s);
    const QStringList numberLabels = QStringList{u"Label8"_s} + numbered(u"Label%1"_s, 13, 19);
    for (int k = 1; k <= 8; ++k) {
        row(numberLabels[k - 1], relays, "QLabel", QString::number(k));
        row(u"LED%1"_s.arg(k), relays, "rmt::Lamp", u"white"_s);
        row(u"C%1"_s.arg(k), relays, "QPushButton", u"打开"_s);
        row(u"R%1"_s.arg(k), relays, "QPushButton", u"读取"_s);
    }
    row(u"Label12"_s, relays, "QLabel", {});
    row(u"Cread"_s, relays, "QPushButton", u"刷新"_s);
    row(u"LED9"_s, relays, "rmt::Lamp", u"black"_s);
    row(u"Con"_s, relays, "QPushButton", u"全开"_s);
    row(u"LED10"_s, relays, "rmt::Lamp", u"black"_s);
    row(u"Coff"_s, relays, "QPushButton", u"全关"_s);

    const QString sweep = u"SweepFrame"_s;
    row(u"SweepOwnNet"_s, sweep, "QRadioButton", u"own network"_s);
    row(u"SweepTypedNet"_s, sweep, "QRadioButton", u"typed network"_s);
    row(u"SweepFirstHost"_s, sweep, "QLineEdit", u"2"_s);
    row(u"SweepTime"_s, sweep, "QLineEdit", u"300"_s);
    row(u"SweepProbes"_s, sweep, "QLineEdit", u"64"_s);
    row(u"SweepStatus"_s, sweep, "rmt::FittingLabel", {});
}

void LayoutTest::controlShowsItsDefault() {
    QFETCH(QString, frame);
    QFETCH(QByteArray, kind);
    QFETCH(QString, text);
    QFETCH(QStringList, entries);

    const QString name = QString::fromUtf8(QTest::currentDataTag());
    const QList<QWidget*> named = client()->findChildren<QWidget*>(name);
    QCOMPARE(named.size(), 1);
    QWidget* control = named.first();
    QCOMPARE(QByteArray(control->metaObject()->className()), kind);
    QCOMPARE(control->parentWidget()->objectName(), frame);
    QCOMPARE(shownText(control), text);
    if (auto* combo = qobject_cast<QComboBox*>(control))
        QCOMPARE(entriesOf(combo), entries);
}

void LayoutTest::startStatesOfTheLayout() {
    rmt::test::Controls& c = m_fixture->controls();
    for (const QString& name : {u"KANUM"_s, u"BaudRate2"_s, u"Combo4"_s, u"Combo2"_s, u"Combo3"_s})
        QVERIFY2(!c.combo(name).isEnabled(), qPrintable(name));
    QVERIFY(!c.check(u"Check1"_s).isEnabled());
    QVERIFY(!c.check(u"Check1"_s).isChecked());
    QVERIFY(c.combo(u"port"_s).isEditable());
    QVERIFY(!c.combo(u"workways"_s).isEditable());
    QVERIFY(c.option(u"SweepOwnNet"_s).isChecked());
    QVERIFY(!c.option(u"SweepTypedNet"_s).isChecked());
    for (const QString& name : numbered(u"TextID%1"_s, 1, 5))
        QVERIFY2(c.text(name).alignment() & Qt::AlignHCenter, qPrintable(name));

    auto* header = m_fixture->window->findChild<QTreeWidget*>(u"ListBoards"_s);
    QCOMPARE(header->columnCount(), 1);
    QCOMPARE(header->columnWidth(0), header->width());
}

// A control that reaches past its frame's edge is cut off there.
void LayoutTest::everyControlLiesInsideItsFrame() {
    const QList<QWidget*> controls = layoutControls(client());
    QVERIFY(controls.size() > 100);
    for (QWidget* w : controls)
        QVERIFY2(w->parentWidget()->rect().contains(w->geometry()), qPrintable(w->objectName()));

    // The sweep's own frame is added where nothing else stands.
    QWidget* sweep = client()->findChild<QGroupBox*>(u"SweepFrame"_s);
    for (QWidget* w : client()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w != sweep)
            QVERIFY2(!w->geometry().intersects(sweep->geometry()), qPrintable(w->objectName()));
}

bool LayoutTest::showOn(const QString& name) {
    QScreen* screen = screenNamed(name);
    if (!screen)
        return false;
    rmt::Form1& window = *m_fixture->window;
    window.setScreen(screen);
    window.move(screen->availableGeometry().topLeft());
    window.show();
    return QTest::qWaitForWindowExposed(&window) && window.screen() == screen;
}

void LayoutTest::windowIsFixedAndShowsEveryFrame() {
    if (QGuiApplication::platformName() != u"offscreen"_s)
        QSKIP("the screens tried are the offscreen platform's");
    QVERIFY(showOn(u"laptop"_s));
    rmt::Form1& window = *m_fixture->window;
    QCOMPARE(client()->size(), QSize(1224, 504)); // 18360 x 7560 twips
    QCOMPARE(window.minimumSize(), window.maximumSize());
    QVERIFY(!(window.windowFlags() & Qt::WindowMaximizeButtonHint));
    const QSize shown = window.size();
    window.resize(shown + QSize(200, 200));
    QCOMPARE(window.size(), shown);

    // The frames that stood below the first client area stand in a column
    // right of it, each with its own inner layout.
    const QRect area = client()->rect();
    const QList<std::pair<QString, QRect>> columnFrames{
        {u"SweepFrame"_s, QRect(664, 16, 545, 81)},
        {u"设备控制界面"_s, QRect(664, 104, 553, 177)},
        {u"Frame7"_s, QRect(664, 288, 153, 209)},
    };
    for (const auto& [name, place] : columnFrames) {
        QWidget* frame = client()->findChild<QGroupBox*>(name);
        QCOMPARE(frame->geometry(), place);
        QVERIFY2(area.contains(frame->geometry()), qPrintable(name));
        QVERIFY(frame->isVisible());
    }
    const QRect firstArea(0, 0, 664, 485); // 9960 x 7275 twips
    for (QWidget* w : client()->findChildren<QGroupBox*>(Qt::FindDirectChildrenOnly))
        if (std::none_of(columnFrames.begin(), columnFrames.end(),
                         [w](const auto& f) { return f.first == w->objectName(); }))
            QVERIFY2(firstArea.contains(w->geometry()), qPrintable(w->objectName()));
}

// At 100 % the whole window, menu bar included, leaves a 1366 x 768 screen
// room for a title bar and a panel, and shows every control without scrolling.
void LayoutTest::windowFitsALaptopScreen() {
    if (QGuiApplication::platformName() != u"offscreen"_s)
        QSKIP("the screens tried are the offscreen platform's");
    QVERIFY(showOn(u"laptop"_s));
    rmt::Form1& window = *m_fixture->window;
    QVERIFY2(window.width() <= 1340 && window.height() <= 680,
             qPrintable(u"%1 x %2"_s.arg(window.width()).arg(window.height())));
    QCOMPARE(view()->size(), client()->size());
    QVERIFY(!view()->horizontalScrollBar()->isVisible());
    QVERIFY(!view()->verticalScrollBar()->isVisible());
    const QList<QWidget*> controls = layoutControls(client());
    QVERIFY(controls.size() > 100);
    for (QWidget* w : controls) {
        const QRect shown(w->mapTo(view()->viewport(), QPoint()), w->size());
        QVERIFY2(view()->viewport()->rect().contains(shown), qPrintable(w->objectName()));
    }
}

// At 200 % on a 1366 x 768 screen the window keeps to the screen and scrolls
// each control into view; back on the laptop at 100 % it shows all again.
void LayoutTest::everyControlIsReachableOnASmallScreen() {
    if (QGuiApplication::platformName() != u"offscreen"_s)
        QSKIP("the screens tried are the offscreen platform's");
    QVERIFY(showOn(u"small"_s));
    rmt::Form1& window = *m_fixture->window;
    const QSize room = window.screen()->availableGeometry().size();
    QVERIFY2(window.width() < room.width() && window.height() < room.height(),
             qPrintable(u"%1 x %2"_s.arg(window.width()).arg(window.height())));
    QVERIFY(view()->horizontalScrollBar()->isVisible());
    QVERIFY(view()->verticalScrollBar()->isVisible());
    QCOMPARE(client()->size(), QSize(1224, 504)); // the inner layout stays as it is

    // Scrolled as far as it goes towards each control, the view shows all of it.
    QWidget* viewport = view()->viewport();
    for (QWidget* w : layoutControls(client())) {
        const QPoint place = w->mapTo(client(), QPoint());
        view()->horizontalScrollBar()->setValue(place.x());
        view()->verticalScrollBar()->setValue(place.y());
        const QRect shown(w->mapTo(viewport, QPoint()), w->size());
        QVERIFY2(viewport->rect().contains(shown), qPrintable(w->objectName()));
    }

    window.setScreen(screenNamed(u"laptop"_s));
    QTRY_COMPARE(view()->size(), client()->size());
    QTRY_VERIFY(!view()->horizontalScrollBar()->isVisible());
    QVERIFY(!view()->verticalScrollBar()->isVisible());
}

void LayoutTest::clientViewSize_data() {
    QTest::addColumn<QSize>("room");
    QTest::addColumn<QSize>("view");

    // A client of 1224 x 504 with scroll bars of 16 pixels.
    QTest::newRow("room to spare") << QSize(1350, 700) << QSize(1224, 504);
    QTest::newRow("just fits") << QSize(1224, 504) << QSize(1224, 504);
    QTest::newRow("too narrow: a bar below") << QSize(1000, 700) << QSize(1000, 520);
    QTest::newRow("too low: a bar beside") << QSize(1350, 400) << QSize(1240, 400);
    QTest::newRow("too low, the bar beside cut") << QSize(1230, 400) << QSize(1230, 400);
    QTest::newRow("too narrow and too low") << QSize(1000, 400) << QSize(1000, 400);
}

void LayoutTest::clientViewSize() {
    QFETCH(QSize, room);
    QFETCH(QSize, view);
    QCOMPARE(rmt::clientViewSize(QSize(1224, 504), room, 16), view);
}

void LayoutTest::fonts_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<qreal>("points");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("underline");

    const QString song = u"宋体"_s;
    const QString kai = u"楷体_GB2312"_s;
    for (auto name : {"Label9", "Label10", "Label1", "Label2", "Label7"})
        QTest::newRow(name) << song << 12.0 << false << false;
    for (auto name : {"txtReceive", "BaudRate2", "Combo4", "Combo2", "Combo3"})
        QTest::newRow(name) << song << 10.5 << false << false;
    QTest::newRow("Label23") << song << 12.0 << false << true;
    QTest::newRow("message") << kai << 12.0 << false << false;
    QTest::newRow("ID0") << kai << 14.25 << false << false;
    QTest::newRow("ID1") << kai << 14.25 << false << false;
    QTest::newRow("Command16") << song << 9.0 << false << false; // no font of its own
}

void LayoutTest::fonts() {
    QFETCH(QString, family);
    QFETCH(qreal, points);
    QFETCH(bool, bold);
    QFETCH(bool, underline);
    const QFont font =
        m_fixture->controls().get<QWidget>(QString::fromUtf8(QTest::currentDataTag())).font();
    QCOMPARE(font.family(), family);
    QCOMPARE(font.pointSizeF(), points);
    QCOMPARE(font.bold(), bold);
    QCOMPARE(font.underline(), underline);
}

// The fonts the window names are not found on Linux; what stands in for them
// must hold the Chinese characters, or they show as boxes. (scripts/setup
// installs fonts-wqy-microhei for them.)
void LayoutTest::chineseCaptionsHaveTheirGlyphs() {
    int checked = 0;
    QList<QWidget*> controls = layoutControls(client());
    controls << m_fixture->form().mainNotice.findChild<QLabel*>(u"Labelmain"_s);
    for (QWidget* w : controls) {
        const QString text = shownText(w);
        if (!std::any_of(text.begin(), text.end(), [](QChar ch) { return ch.unicode() >= 0x3000; }))
            continue;
        const QFontMetrics metrics(w->font());
        for (QChar ch : text)
            QVERIFY2(metrics.inFont(ch), qPrintable(w->objectName() + u": "_s + ch));
        ++checked;
    }
    QVERIFY(checked >= 30);
}

void LayoutTest::accessibleNames_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");

    QTest::newRow("Command16") << u"Search Device"_s << QString();
    QTest::newRow("Check2") << u"direct ip"_s << QString();
    QTest::newRow("Option2") << u"DHCP"_s << QString();
    QTest::newRow("Frame1") << u"configuration"_s << QString();
    QTest::newRow("Label7") << u"控制命令无效"_s << QString();
    QTest::newRow("IP4") << u"Local IP, part 4"_s << QString();
    QTest::newRow("FIP1") << u"Peer IP, part 1"_s << QString();
    QTest::newRow("TextID1") << u"Device ID byte 1"_s << QString();
    QTest::newRow("ListMAC") << u"Device MAC list"_s << QString();
    QTest::newRow("txtReceive") << u"Configuration status"_s << QString();
    QTest::newRow("SweepTime") << u"Milliseconds per host"_s << QString();
    QTest::newRow("SweepProbes") << u"Probes at once"_s << QString();
    QTest::newRow("LED3") << u"Relay 3 lamp: state unknown"_s << u"white"_s;
    QTest::newRow("LED10") << u"All closed indicator: off"_s << u"black"_s;
    QTest::newRow("ShapeE") << u"Search status lamp"_s << u"dark grey"_s;
    QTest::newRow("Shapered") << u"Legend: relay opened"_s << u"red"_s;
}

void LayoutTest::accessibleNames() {
    QFETCH(QString, name);
    QFETCH(QString, description);
    QWidget* w = &m_fixture->controls().get<QWidget>(QString::fromUtf8(QTest::currentDataTag()));
    QCOMPARE(accessibleText(w, QAccessible::Name), name);
    if (!description.isEmpty())
        QCOMPARE(accessibleText(w, QAccessible::Description), description);
}

// Every control is named for assistive technology, by its caption where it
// has one (and the name follows the caption), by what it is where not; a
// display that is empty at first is at least described.
void LayoutTest::everyControlHasAnAccessibleName() {
    for (QWidget* w : layoutControls(client())) {
        const bool display = qobject_cast<QLabel*>(w) && shownText(w).isEmpty();
        const QString said =
            accessibleText(w, display ? QAccessible::Description : QAccessible::Name);
        QVERIFY2(!said.trimmed().isEmpty(), qPrintable(w->objectName()));
    }
    // On Linux a combo box is named by its label, as its own name is its text.
    const QList<std::pair<QString, QString>> labelled{
        {u"KANUM"_s, u"CARD TYPE choice"_s}, {u"port"_s, u"Port:"_s},
        {u"workways"_s, u"Mode:"_s},         {u"BaudRate2"_s, u"串口波特率:"_s},
        {u"Combo4"_s, u"数据位:"_s},         {u"Combo2"_s, u"停止位:"_s},
        {u"Combo3"_s, u"奇偶位:"_s},         {u"SweepTime"_s, u"ms per host"_s},
        {u"SweepProbes"_s, u"probes at once"_s}};
    for (const auto& [name, label] : labelled)
        QVERIFY2(labelsOf(&m_fixture->controls().get<QWidget>(name)).contains(label),
                 qPrintable(name));

    QPushButton& peizhi = m_fixture->controls().button(u"peizhi"_s);
    peizhi.setText(u"CONFIG"_s);
    QCOMPARE(accessibleText(&peizhi, QAccessible::Name), u"CONFIG"_s);
    m_fixture->controls().lamp(u"LED1"_s).setState(rmt::LampState::Red);
    QCOMPARE(accessibleText(&m_fixture->controls().lamp(u"LED1"_s), QAccessible::Description),
             u"red"_s);
}

void LayoutTest::menu() {
    auto* help = m_fixture->window->menuBar()->findChild<QMenu*>(u"Help"_s);
    QVERIFY(help);
    QCOMPARE(help->title(), u"Help(&H)"_s);
    QCOMPARE(help->actions().size(), 2);
    QCOMPARE(help->actions().first()->objectName(), u"shuoming"_s);
    QCOMPARE(help->actions().first()->text(), u"&Reader"_s); // shown as "Reader", R its mnemonic
    QCOMPARE(help->actions().last()->objectName(), u"AboutAction"_s);
}

void LayoutTest::noticeWindows_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QSize>("client");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("family");

    QTest::newRow("scanstatus") << u"Scanning equipment IP"_s << QSize(312, 52) << u"Label1"_s
                                << u"Scanning equipment IP......\n\n..."_s << u"宋体"_s;
    QTest::newRow("main") << u"读取控制状态"_s << QSize(257, 65) << u"Labelmain"_s
                          << u"正在读取设备ID号......."_s << u"新宋体"_s;
}

void LayoutTest::noticeWindows() {
    QFETCH(QString, caption);
    QFETCH(QSize, client);
    QFETCH(QString, label);
    QFETCH(QString, text);
    QFETCH(QString, family);

    rmt::FormContext& form = m_fixture->form();
    QWidget& notice =
        QByteArray(QTest::currentDataTag()) == "main" ? form.mainNotice : form.scanstatus;
    QCOMPARE(notice.objectName(), QString::fromUtf8(QTest::currentDataTag()));
    QCOMPARE(notice.windowTitle(), caption);
    QCOMPARE(notice.windowType(), Qt::Tool);
    QVERIFY(notice.testAttribute(Qt::WA_ShowWithoutActivating));
    QCOMPARE(notice.windowModality(), Qt::NonModal);
    QVERIFY(!notice.isVisible()); // until a discovery or a connection shows it
    QCOMPARE(notice.minimumSize(), client);
    QCOMPARE(notice.maximumSize(), client);

    auto* shown = notice.findChild<QLabel*>(label);
    QVERIFY(shown);
    QCOMPARE(shown->text(), text);
    QCOMPARE(shown->font().family(), family);
    QCOMPARE(shown->font().pointSizeF(), 12.0);
}

void LayoutTest::helpWindow() {
    auto* help = m_fixture->window->findChild<QDialog*>(u"reader"_s);
    QVERIFY(help);
    QCOMPARE(help->windowTitle(), u"reader"_s);
    QCOMPARE(help->minimumSize(), QSize(439, 206));
    QCOMPARE(help->maximumSize(), QSize(439, 206));
    QVERIFY(!(help->windowFlags() & Qt::WindowMaximizeButtonHint));

    auto* heading = help->findChild<QLabel*>(u"Label2"_s);
    QCOMPARE(heading->text(), u"Reader product specifications"_s);
    QCOMPARE(heading->font().pointSizeF(), 14.25);
    QVERIFY(heading->font().bold() && heading->font().underline());
    auto* body = help->findChild<QLabel*>(u"Label1"_s);
    QCOMPARE(body->text(), u"     The software for the official offer the card reader simple test "
                           u"software, support only server model test, need more help please "
                           u"contact the company relevant technical personnel"_s);
    QVERIFY(body->wordWrap());
    // The relay panel's legend, not the Help window's text, is what the
    // window's handlers reach as Label1.
    QCOMPARE(m_fixture->controls().label(u"Label1"_s).text(), u"继电器已打开"_s);

    help->show();
    QVERIFY(QTest::qWaitForWindowExposed(help));
    const QRect screen = help->screen()->availableGeometry();
    QVERIFY(qAbs(help->frameGeometry().center().x() - screen.center().x()) <= 1);
    QVERIFY(qAbs(help->frameGeometry().center().y() - screen.center().y()) <= 1);
    help->hide();
}

QTEST_MAIN(LayoutTest)
#include "layout_test.moc"
