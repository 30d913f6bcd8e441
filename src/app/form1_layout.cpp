// Placeholder controls until the layout table lands: every control by name,
// no places yet.
#include "app/form1_layout.h"

#include "app/lamp.h"
#include "app/status_box.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

namespace rmt {

using namespace Qt::StringLiterals;

QSize form1ClientSize() { return {11055 / 15, 11415 / 15}; }

void buildForm1Controls(QWidget& client) {
    auto make = [&client]<class T>(T* w, const QString& name) {
        w->setParent(&client);
        w->setObjectName(name);
        return w;
    };
    for (auto n : {u"ListIP"_s, u"ListMAC"_s})
        make(new QListWidget, n);
    make(new QTreeWidget, u"ListBoards"_s);
    for (auto n : {u"Check2"_s, u"Check3"_s, u"Checkxin"_s, u"CheckIDC"_s, u"Check1"_s})
        make(new QCheckBox, n);
    for (auto n : {u"Option1"_s, u"Option2"_s})
        make(new QRadioButton, n);
    QStringList texts{u"Textdip1"_s, u"Textdip2"_s, u"Textdip3"_s, u"Textdip4"_s};
    for (int i = 1; i <= 5; ++i)
        texts << u"TextID%1"_s.arg(i);
    for (int i = 1; i <= 4; ++i)
        texts << u"IP%1"_s.arg(i) << u"SM%1"_s.arg(i) << u"GW%1"_s.arg(i) << u"FIP%1"_s.arg(i);
    for (const auto& n : texts)
        make(new QLineEdit, n);
    for (auto n : {u"KANUM"_s, u"port"_s, u"workways"_s, u"BaudRate2"_s, u"Combo4"_s, u"Combo2"_s,
                   u"Combo3"_s})
        make(new QComboBox, n);
    auto* kanum = client.findChild<QComboBox*>(u"KANUM"_s);
    kanum->addItems({u"ID IC"_s, u"IC卡读卡器"_s, u"身份证卡读卡器"_s, u"HID卡读卡器"_s});
    auto* modes = client.findChild<QComboBox*>(u"workways"_s);
    modes->addItems({u"TCP Serve"_s, u"TCP Client"_s, u"UDP Client"_s, u"UDP Serve"_s});
    auto* baud = client.findChild<QComboBox*>(u"BaudRate2"_s);
    baud->addItems({u"300"_s, u"600"_s, u"1200"_s, u"2400"_s, u"4800"_s, u"9600"_s, u"14400"_s,
                    u"19200"_s, u"28800"_s, u"38400"_s, u"57600"_s, u"115200"_s, u"230400"_s});
    QStringList buttons{u"Command16"_s, u"Commands"_s, u"peizhi"_s, u"Command9"_s,
                        u"Con"_s,       u"Coff"_s,     u"Cread"_s};
    for (int k = 1; k <= 8; ++k)
        buttons << u"C%1"_s.arg(k) << u"R%1"_s.arg(k);
    for (const auto& n : buttons)
        make(new QPushButton, n);
    for (auto n : {u"message"_s, u"ID0"_s, u"ID1"_s, u"Label12"_s, u"Label1"_s})
        make(new QLabel, n);
    QStringList lamps{u"ShapeE"_s, u"ids"_s};
    for (int k = 1; k <= 10; ++k)
        lamps << u"LED%1"_s.arg(k);
    for (const auto& n : lamps)
        make(new Lamp(Lamp::Shape::Circle, Lamp::white()), n);
    make(new StatusBox, u"txtReceive"_s);
    // The sweep's own inputs: network choice, typed network, first host, per-host time.
    for (auto n : {u"SweepOwnNet"_s, u"SweepTypedNet"_s})
        make(new QRadioButton, n);
    for (auto n : {u"SweepNet1"_s, u"SweepNet2"_s, u"SweepNet3"_s, u"SweepFirstHost"_s, u"SweepTime"_s})
        make(new QLineEdit, n);
    make(new QLabel, u"SweepStatus"_s);
    for (auto n : {u"Frame1"_s, u"设备控制界面"_s})
        make(new QGroupBox, n);
}

void buildForm1Menu(QMenuBar& menuBar) {
    QMenu* help = menuBar.addMenu(u"Help(&H)"_s);
    help->setObjectName(u"Help"_s);
    QAction* reader = help->addAction(u"Reader"_s);
    reader->setObjectName(u"shuoming"_s);
}

std::unique_ptr<QWidget> makeScanStatusWindow(QWidget* parent) {
    auto w = std::make_unique<QWidget>(parent, Qt::Window);
    w->setObjectName(u"scanstatus"_s);
    return w;
}

std::unique_ptr<QWidget> makeMainNoticeWindow(QWidget* parent) {
    auto w = std::make_unique<QWidget>(parent, Qt::Window);
    w->setObjectName(u"main"_s);
    return w;
}

std::unique_ptr<QDialog> makeReaderHelpWindow(QWidget* parent) {
    auto w = std::make_unique<QDialog>(parent);
    w->setObjectName(u"reader"_s);
    return w;
}

} // namespace rmt
