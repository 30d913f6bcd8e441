// The layouts of the main window, the two notice windows and the Help window:
// places in twips, captions, default texts, entries, fonts and flags.
#include "app/widgets/layout_table.h"

#include "app/widgets/control_names.h"
#include "app/widgets/lamp.h"
#include "protocol/baud_rates.h"
#include "protocol/module_values.h"
#include "protocol/work_modes.h"

namespace rmt {

namespace {

constexpr ControlRow frame(QStringView name, QStringView in, Twips at, const char* caption) {
    return {ControlKind::Frame, name, in, at, caption};
}
constexpr ControlRow label(QStringView name, QStringView in, Twips at, const char* caption) {
    return {ControlKind::Label, name, in, at, caption};
}
constexpr ControlRow textBox(QStringView name, QStringView in, Twips at, const char* text) {
    return {ControlKind::Text, name, in, at, text};
}
constexpr ControlRow statusBox(QStringView name, QStringView in, Twips at) {
    return {ControlKind::StatusBox, name, in, at, nullptr};
}
constexpr ControlRow combo(QStringView name, QStringView in, Twips at, const char* entries) {
    return {ControlKind::Combo, name, in, at, entries};
}
constexpr ControlRow editableCombo(QStringView name, QStringView in, Twips at, const char* text) {
    return {ControlKind::Combo, name, in, at, text, {}, Editable};
}
constexpr ControlRow listBox(QStringView name, QStringView in, Twips at) {
    return {ControlKind::List, name, in, at, nullptr};
}
constexpr ControlRow header(QStringView name, QStringView in, Twips at, const char* caption) {
    return {ControlKind::Header, name, in, at, caption};
}
constexpr ControlRow button(QStringView name, QStringView in, Twips at, const char* caption) {
    return {ControlKind::Button, name, in, at, caption};
}
constexpr ControlRow checkBox(QStringView name, QStringView in, Twips at, const char* caption) {
    return {ControlKind::Check, name, in, at, caption};
}
constexpr ControlRow option(QStringView name, QStringView in, Twips at, const char* caption) {
    return {ControlKind::Option, name, in, at, caption};
}
constexpr ControlRow circle(QStringView name, QStringView in, Twips at, LampState fill) {
    return {ControlKind::Circle, name, in, at, nullptr, {}, 0, nullptr, nullptr, fill};
}
constexpr ControlRow oval(QStringView name, QStringView in, Twips at, LampState fill) {
    return {ControlKind::Oval, name, in, at, nullptr, {}, 0, nullptr, nullptr, fill};
}

// The relay lamps as the legend explains them; white until the first answer.
QStringView relayLampWord(LampState state) {
    if (state == LampState::Red)
        return u"open";
    if (state == LampState::Grey)
        return u"closed";
    if (state == LampState::Yellow)
        return u"no valid answer";
    return u"state unknown";
}
// The bars light up red (all opened) or grey (all closed) and are black otherwise.
QStringView allOpenedWord(LampState state) { return state == LampState::Red ? u"on" : u"off"; }
QStringView allClosedWord(LampState state) { return state == LampState::Grey ? u"on" : u"off"; }

constexpr FontSpec kSong10{u"宋体", 10.5};
constexpr FontSpec kSong12{u"宋体", 12};
constexpr FontSpec kSong12Underlined{u"宋体", 12, false, true};
constexpr FontSpec kSong14Heading{u"宋体", 14.25, true, true};
constexpr FontSpec kKai12{u"楷体_GB2312", 12};
constexpr FontSpec kKai14{u"楷体_GB2312", 14.25};
constexpr FontSpec kNewSong12{u"新宋体", 12};

constexpr QStringView kClient{};
constexpr QStringView kCom1 = u"com1";
constexpr QStringView kCardType = u"Frame5";
constexpr QStringView kIdConfig = u"Frame3";
constexpr QStringView kSetting = u"Frame4";
constexpr QStringView kMessage = u"Frame11";
constexpr QStringView kConfig = control::Frame1;
constexpr QStringView kCard = u"Frame2";
constexpr QStringView kSerial = u"Frame7";
constexpr QStringView kRelays = u"设备控制界面";
constexpr QStringView kSweep = control::SweepFrame;

constexpr ControlRow kForm1[] = {
    header(u"ListBoards", kClient, {0, 240, 3375, 255},
           QT_TRANSLATE_NOOP("WindowText", "DeviceIP list       MAC  "))
        .named(QT_TRANSLATE_NOOP("WindowText", "Device list")),
    listBox(control::ListIP, kClient, {0, 480, 1575, 4350})
        .named(QT_TRANSLATE_NOOP("WindowText", "Device IP list")),
    listBox(control::ListMAC, kClient, {1560, 480, 1815, 4350})
        .named(QT_TRANSLATE_NOOP("WindowText", "Device MAC list")),
    checkBox(control::Check2, kClient, {0, 5040, 855, 375},
             QT_TRANSLATE_NOOP("WindowText", "direct ip"))
        .tipped(QT_TRANSLATE_NOOP("WindowText",
                                  "Reach one module by its address over TCP, and sweep a network")),
    textBox(control::DirectIp[0], kClient, {960, 5040, 615, 390}, "192")
        .named(QT_TRANSLATE_NOOP("WindowText", "Direct IP, part 1"))
        .tipped(QT_TRANSLATE_NOOP("WindowText", "The module's address for \"direct ip\"; for the "
                                                "sweep its network and last host, part 1")),
    textBox(control::DirectIp[1], kClient, {1560, 5040, 615, 390}, "168")
        .named(QT_TRANSLATE_NOOP("WindowText", "Direct IP, part 2"))
        .tipped(QT_TRANSLATE_NOOP("WindowText", "The module's address for \"direct ip\"; for the "
                                                "sweep its network and last host, part 2")),
    textBox(control::DirectIp[2], kClient, {2160, 5040, 615, 390}, "0")
        .named(QT_TRANSLATE_NOOP("WindowText", "Direct IP, part 3"))
        .tipped(QT_TRANSLATE_NOOP("WindowText", "The module's address for \"direct ip\"; for the "
                                                "sweep its network and last host, part 3")),
    textBox(control::DirectIp[3], kClient, {2760, 5040, 615, 390}, "255")
        .named(QT_TRANSLATE_NOOP("WindowText", "Direct IP, part 4"))
        .tipped(QT_TRANSLATE_NOOP("WindowText", "The module's address for \"direct ip\"; for the "
                                                "sweep its network and last host, part 4")),

    frame(kCom1, kClient, {120, 5520, 3255, 1695},
          QT_TRANSLATE_NOOP("WindowText", "Device Connection")),
    // The reader link's state, a line along the foot of the window.
    label(control::LinkState, kClient, {120, 7245, 9735, 270}, nullptr)
        .withFlags(Fits)
        .described(QT_TRANSLATE_NOOP("WindowText", "Reader link state")),
    circle(u"Shape14", kCom1, {120, 480, 255, 255}, LampState::Red)
        .named(QT_TRANSLATE_NOOP("WindowText", "Legend: selected")),
    label(u"Label9", kCom1, {480, 480, 975, 255}, QT_TRANSLATE_NOOP("WindowText", "selected"))
        .withFont(kSong12),
    circle(u"Shape15", kCom1, {1560, 480, 255, 255}, LampState::Grey)
        .named(QT_TRANSLATE_NOOP("WindowText", "Legend: not selected")),
    label(u"Label10", kCom1, {1920, 480, 1215, 255}, QT_TRANSLATE_NOOP("WindowText", "Not select"))
        .withFont(kSong12),
    oval(control::ShapeE, kCom1, {240, 960, 855, 375}, LampState::DarkGrey)
        .named(QT_TRANSLATE_NOOP("WindowText", "Search status lamp")),
    button(control::Command16, kCom1, {1440, 960, 1695, 375},
           QT_TRANSLATE_NOOP("WindowText", "Search Device"))
        .tipped(QT_TRANSLATE_NOOP("WindowText", "Search the LAN for modules (F5)")),
    label(u"LabelSearchOn", kCom1, {120, 1380, 855, 255},
          QT_TRANSLATE_NOOP("WindowText", "Search on:"))
        .naming(control::SearchOn),
    combo(control::SearchOn, kCom1, {960, 1350, 2175, 300},
          QT_TRANSLATE_NOOP("WindowText", "all adapters"))
        .named(QT_TRANSLATE_NOOP("WindowText", "Search on"))
        .tipped(
            QT_TRANSLATE_NOOP("WindowText", "The network adapter that the search is sent from")),

    frame(kCardType, kClient, {3600, 240, 3015, 615},
          QT_TRANSLATE_NOOP("WindowText", "CARD TYPE choice")),
    combo(control::KANUM, kCardType, {720, 240, 1695, 300},
          QT_TRANSLATE_NOOP("WindowText", "ID IC|IC卡读卡器|身份证卡读卡器|HID卡读卡器"))
        .withFlags(Disabled)
        .named(QT_TRANSLATE_NOOP("WindowText", "Card type"))
        .tipped(QT_TRANSLATE_NOOP("WindowText", "The kind of card reader")),

    frame(kIdConfig, kClient, {6720, 240, 3135, 615}, QT_TRANSLATE_NOOP("WindowText", "ID CONFIG")),
    checkBox(control::CheckIDC, kIdConfig, {120, 240, 975, 255},
             QT_TRANSLATE_NOOP("WindowText", "choose"))
        .tipped(QT_TRANSLATE_NOOP("WindowText",
                                  "Write the device ID typed beside this box to the module")),
    textBox(control::IdBytes[0], kIdConfig, {1080, 240, 375, 270}, "FF")
        .withFlags(Centred)
        .named(QT_TRANSLATE_NOOP("WindowText", "Device ID byte 1"))
        .tipped(QT_TRANSLATE_NOOP("WindowText", "The device ID to write, byte 1, in hex")),
    textBox(control::IdBytes[1], kIdConfig, {1440, 240, 375, 270}, "FF")
        .withFlags(Centred)
        .named(QT_TRANSLATE_NOOP("WindowText", "Device ID byte 2"))
        .tipped(QT_TRANSLATE_NOOP("WindowText", "The device ID to write, byte 2, in hex")),
    textBox(control::IdBytes[2], kIdConfig, {1800, 240, 375, 270}, "FF")
        .withFlags(Centred)
        .named(QT_TRANSLATE_NOOP("WindowText", "Device ID byte 3"))
        .tipped(QT_TRANSLATE_NOOP("WindowText", "The device ID to write, byte 3, in hex")),
    textBox(control::IdBytes[3], kIdConfig, {2160, 240, 375, 270}, "FF")
        .withFlags(Centred)
        .named(QT_TRANSLATE_NOOP("WindowText", "Device ID byte 4"))
        .tipped(QT_TRANSLATE_NOOP("WindowText", "The device ID to write, byte 4, in hex")),
    textBox(control::IdBytes[4], kIdConfig, {2520, 240, 375, 270}, "FF")
        .withFlags(Centred)
        .named(QT_TRANSLATE_NOOP("WindowText", "Device ID byte 5"))
        .tipped(QT_TRANSLATE_NOOP("WindowText", "The device ID to write, byte 5, in hex")),

    frame(kSetting, kClient, {3480, 960, 3135, 3015},
          QT_TRANSLATE_NOOP("WindowText", "Device Setting")),
    label(u"lab1", kSetting, {240, 360, 975, 255}, QT_TRANSLATE_NOOP("WindowText", "Local IP:"))
        .withFlags(Wraps | Transparent),
    textBox(control::LocalIp[0], kSetting, {1080, 240, 495, 390}, "192")
        .named(QT_TRANSLATE_NOOP("WindowText", "Local IP, part 1"))
        .tipped(QT_TRANSLATE_NOOP("WindowText", "The module's own IP address, part 1")),
    textBox(control::LocalIp[1], kSetting, {1560, 240, 495, 390}, "168")
        .named(QT_TRANSLATE_NOOP("WindowText", "Local IP, part 2"))
        .tipped(QT_TRANSLATE_NOOP("WindowText", "The module's own IP address, part 2")),
    textBox(control::LocalIp[2], kSetting, {2040, 240, 495, 390}, "0")
        .named(QT_TRANSLATE_NOOP("WindowText", "Local IP, part 3"))
        .tipped(QT_TRANSLATE_NOOP("WindowText", "The module's own IP address, part 3")),
    textBox(control::LocalIp[3], kSetting, {2520, 240, 495, 390}, "18")
        .named(QT_TRANSLATE_NOOP("WindowText", "Local IP, part 4"))
        .tipped(QT_TRANSLATE_NOOP("WindowText", "The module's own IP address, part 4")),
    label(u"lab2", kSetting, {0, 720, 1215, 255}, QT_TRANSLATE_NOOP("WindowText", "Subnet:"))
        .withFlags(Centred | Wraps | Transparent),
    textBox(control::SubnetMask[0], kSetting, {1080, 600, 495, 375}, "255")
        .named(QT_TRANSLATE_NOOP("WindowText", "Subnet, part 1"))
        .tipped(QT_TRANSLATE_NOOP("WindowText", "The module's subnet mask, part 1")),
    textBox(control::SubnetMask[1], kSetting, {1560, 600, 495, 375}, "255")
        .named(QT_TRANSLATE_NOOP("WindowText", "Subnet, part 2"))
        .tipped(QT_TRANSLATE_NOOP("WindowText", "The module's subnet mask, part 2")),
    textBox(control::SubnetMask[2], kSetting, {2040, 600, 495, 375}, "255")
        .named(QT_TRANSLATE_NOOP("WindowText", "Subnet, part 3"))
        .tipped(QT_TRANSLATE_NOOP("WindowText", "The module's subnet mask, part 3")),
    textBox(control::SubnetMask[3], kSetting, {2520, 600, 495, 375}, "0")
        .named(QT_TRANSLATE_NOOP("WindowText", "Subnet, part 4"))
        .tipped(QT_TRANSLATE_NOOP("WindowText", "The module's subnet mask, part 4")),
    label(u"lab3", kSetting, {120, 1080, 975, 255}, QT_TRANSLATE_NOOP("WindowText", "Gateway:"))
        .withFlags(Centred | Wraps | Transparent),
    textBox(control::Gateway[0], kSetting, {1080, 960, 495, 375}, "192")
        .named(QT_TRANSLATE_NOOP("WindowText", "Gateway, part 1"))
        .tipped(QT_TRANSLATE_NOOP("WindowText", "The module's gateway, part 1")),
    textBox(control::Gateway[1], kSetting, {1560, 960, 495, 375}, "168")
        .named(QT_TRANSLATE_NOOP("WindowText", "Gateway, part 2"))
        .tipped(QT_TRANSLATE_NOOP("WindowText", "The module's gateway, part 2")),
    textBox(control::Gateway[2], kSetting, {2040, 960, 495, 375}, "0")
        .named(QT_TRANSLATE_NOOP("WindowText", "Gateway, part 3"))
        .tipped(QT_TRANSLATE_NOOP("WindowText", "The module's gateway, part 3")),
    textBox(control::Gateway[3], kSetting, {2520, 960, 495, 375}, "1")
        .named(QT_TRANSLATE_NOOP("WindowText", "Gateway, part 4"))
        .tipped(QT_TRANSLATE_NOOP("WindowText", "The module's gateway, part 4")),
    label(u"Label24", kSetting, {240, 1440, 855, 375}, QT_TRANSLATE_NOOP("WindowText", "Peer IP:")),
    textBox(control::PeerIp[0], kSetting, {1080, 1320, 495, 375}, "192")
        .named(QT_TRANSLATE_NOOP("WindowText", "Peer IP, part 1"))
        .tipped(QT_TRANSLATE_NOOP("WindowText",
                                  "The address the module connects to as a TCP client, part 1")),
    textBox(control::PeerIp[1], kSetting, {1560, 1320, 495, 375}, "168")
        .named(QT_TRANSLATE_NOOP("WindowText", "Peer IP, part 2"))
        .tipped(QT_TRANSLATE_NOOP("WindowText",
                                  "The address the module connects to as a TCP client, part 2")),
    textBox(control::PeerIp[2], kSetting, {2040, 1320, 495, 375}, "0")
        .named(QT_TRANSLATE_NOOP("WindowText", "Peer IP, part 3"))
        .tipped(QT_TRANSLATE_NOOP("WindowText",
                                  "The address the module connects to as a TCP client, part 3")),
    textBox(control::PeerIp[3], kSetting, {2520, 1320, 495, 375}, "88")
        .named(QT_TRANSLATE_NOOP("WindowText", "Peer IP, part 4"))
        .tipped(QT_TRANSLATE_NOOP("WindowText",
                                  "The address the module connects to as a TCP client, part 4")),
    label(u"LAB12", kSetting, {360, 1920, 855, 375}, QT_TRANSLATE_NOOP("WindowText", "Port:"))
        .withFlags(Transparent)
        .naming(control::port),
    editableCombo(control::port, kSetting, {1080, 1800, 975, 300}, kReaderPortText.data())
        .named(QT_TRANSLATE_NOOP("WindowText", "Port"))
        .tipped(QT_TRANSLATE_NOOP("WindowText", "The module's port for the network link")),
    label(u"Label21", kSetting, {120, 2280, 975, 255}, QT_TRANSLATE_NOOP("WindowText", "Mode:"))
        .withFlags(Centred)
        .naming(control::workways),
    combo(control::workways, kSetting, {1080, 2160, 1215, 300}, kWorkModeList)
        .named(QT_TRANSLATE_NOOP("WindowText", "Mode"))
        .tipped(QT_TRANSLATE_NOOP("WindowText", "How the module works on the network")),
    checkBox(control::Checkxin, kSetting, {120, 2520, 1095, 375},
             QT_TRANSLATE_NOOP("WindowText", "Keep Alived"))
        .tipped(QT_TRANSLATE_NOOP("WindowText", "Keep the module's TCP connection alive")),
    option(control::Option1, kSetting, {1200, 2520, 855, 375},
           QT_TRANSLATE_NOOP("WindowText", "Static IP"))
        .tipped(QT_TRANSLATE_NOOP("WindowText", "The module keeps the IP address set here")),
    option(control::Option2, kSetting, {2160, 2640, 855, 255},
           QT_TRANSLATE_NOOP("WindowText", "DHCP"))
        .tipped(
            QT_TRANSLATE_NOOP("WindowText", "The module takes its IP address from a DHCP server")),

    frame(kMessage, kClient, {6720, 960, 3135, 3015}, QT_TRANSLATE_NOOP("WindowText", "Message")),
    label(control::message, kMessage, {120, 240, 2775, 2655}, nullptr)
        .withFont(kKai12)
        .withFlags(Wraps | Fits | Selectable)
        .described(QT_TRANSLATE_NOOP("WindowText", "Status and hints")),

    frame(kConfig, kClient, {3480, 4080, 6375, 1455},
          QT_TRANSLATE_NOOP("WindowText", "configuration")),
    label(u"Label3", kConfig, {2040, 120, 2295, 255},
          QT_TRANSLATE_NOOP("WindowText", "configuration status")),
    checkBox(control::Check3, kConfig, {120, 360, 1575, 495},
             QT_TRANSLATE_NOOP("WindowText", "ENABLE Operate"))
        .tipped(QT_TRANSLATE_NOOP("WindowText", "Allow the SCAN button")),
    statusBox(control::txtReceive, kConfig, {1680, 360, 3735, 495})
        .withFont(kSong10)
        .named(QT_TRANSLATE_NOOP("WindowText", "Configuration status")),
    button(control::Commands, kConfig, {360, 960, 855, 375},
           QT_TRANSLATE_NOOP("WindowText", "SCAN"))
        .tipped(QT_TRANSLATE_NOOP(
            "WindowText", "Search by broadcast, or sweep a network when \"direct ip\" is ticked")),
    button(control::peizhi, kConfig, {1320, 960, 855, 375},
           QT_TRANSLATE_NOOP("WindowText", "Connect"))
        .tipped(QT_TRANSLATE_NOOP("WindowText",
                                  "Connect to the chosen module, then write the settings to it")),
    button(control::Command9, kConfig, {2520, 960, 1215, 375},
           QT_TRANSLATE_NOOP("WindowText", "Read Config"))
        .tipped(QT_TRANSLATE_NOOP("WindowText", "Read the settings of the chosen module")),
    label(control::WriteProgress, kConfig, {4440, 120, 1815, 255}, nullptr)
        .withFlags(Fits)
        .described(QT_TRANSLATE_NOOP("WindowText", "Write progress")),
    button(control::NoDevicesWhy, kConfig, {3840, 960, 1695, 375},
           QT_TRANSLATE_NOOP("WindowText", "Why no devices?"))
        .tipped(QT_TRANSLATE_NOOP("WindowText", "Why the last search found no modules"))
        .withFlags(Disabled),

    frame(kCard, kClient, {3480, 5640, 6375, 1575},
          QT_TRANSLATE_NOOP("WindowText", "CARD Message")),
    label(u"Label20", kCard, {120, 480, 1575, 255}, QT_TRANSLATE_NOOP("WindowText", "Device ID"))
        .withFlags(Centred),
    label(control::ID0, kCard, {1800, 360, 4095, 495}, nullptr)
        .withFont(kKai14)
        .withFlags(Border | Centred)
        .described(QT_TRANSLATE_NOOP("WindowText", "Device ID")),
    label(u"Label22", kCard, {120, 1080, 1575, 375}, QT_TRANSLATE_NOOP("WindowText", "CARD ID"))
        .withFlags(Centred),
    label(control::ID1, kCard, {1800, 960, 4095, 495}, nullptr)
        .withFont(kKai14)
        .withFlags(Border | Centred)
        .described(QT_TRANSLATE_NOOP("WindowText", "Card ID")),
    circle(control::ids, kCard, {5880, 720, 495, 375}, LampState::White)
        .named(QT_TRANSLATE_NOOP("WindowText", "Card indicator lamp")),

    // The three frames below stand in one column right of the first 9960 twips
    // (sweep, relay panel, serial parameters, top to bottom), so that the whole
    // window shows on a 1366 x 768 screen.
    frame(kSerial, kClient, {9960, 4320, 2295, 3135},
          QT_TRANSLATE_NOOP("WindowText", "串口参数配置")),
    label(u"Label11", kSerial, {120, 360, 1335, 375},
          QT_TRANSLATE_NOOP("WindowText", "串口波特率:"))
        .withFlags(Transparent)
        .naming(control::BaudRate2),
    combo(control::BaudRate2, kSerial, {1200, 240, 975, 330}, kBaudRateList)
        .withFont(kSong10)
        .withFlags(Disabled)
        .named(QT_TRANSLATE_NOOP("WindowText", "Baud rate"))
        .tipped(QT_TRANSLATE_NOOP("WindowText", "The baud rate of the module's serial port")),
    label(u"Label4", kSerial, {480, 720, 735, 375}, QT_TRANSLATE_NOOP("WindowText", "数据位:"))
        .naming(u"Combo4"),
    editableCombo(u"Combo4", kSerial, {1200, 600, 975, 330}, "8")
        .withFont(kSong10)
        .withFlags(Disabled)
        .named(QT_TRANSLATE_NOOP("WindowText", "Data bits"))
        .tipped(QT_TRANSLATE_NOOP("WindowText", "The data bits of the serial port (fixed)")),
    label(u"Label5", kSerial, {480, 1080, 735, 255}, QT_TRANSLATE_NOOP("WindowText", "停止位:"))
        .naming(u"Combo2"),
    editableCombo(u"Combo2", kSerial, {1200, 960, 975, 330}, "1")
        .withFont(kSong10)
        .withFlags(Disabled)
        .named(QT_TRANSLATE_NOOP("WindowText", "Stop bits"))
        .tipped(QT_TRANSLATE_NOOP("WindowText", "The stop bits of the serial port (fixed)")),
    label(u"Label6", kSerial, {480, 1440, 735, 255}, QT_TRANSLATE_NOOP("WindowText", "奇偶位:"))
        .naming(u"Combo3"),
    combo(u"Combo3", kSerial, {1200, 1320, 975, 330}, QT_TRANSLATE_NOOP("WindowText", "无|奇|偶"))
        .withFont(kSong10)
        .withFlags(Disabled)
        .named(QT_TRANSLATE_NOOP("WindowText", "Parity"))
        .tipped(QT_TRANSLATE_NOOP("WindowText", "The parity of the serial port (fixed)")),
    checkBox(u"Check1", kSerial, {960, 1800, 1215, 375},
             QT_TRANSLATE_NOOP("WindowText", "硬件流控"))
        .withFlags(Disabled)
        .tipped(
            QT_TRANSLATE_NOOP("WindowText", "Hardware flow control of the serial port (fixed)")),
    label(u"Label23", kSerial, {360, 2400, 1695, 615},
          QT_TRANSLATE_NOOP("WindowText", "串口默认配置 不需要修改"))
        .withFont(kSong12Underlined)
        .withFlags(Centred | Wraps),

    frame(kSweep, kClient, {9960, 240, 8175, 1215}, QT_TRANSLATE_NOOP("WindowText", "TCP sweep")),
    option(control::SweepOwnNet, kSweep, {120, 330, 1455, 360},
           QT_TRANSLATE_NOOP("WindowText", "own network"))
        .withFlags(Selected)
        .tipped(QT_TRANSLATE_NOOP("WindowText", "Sweep the network of this PC")),
    option(control::SweepTypedNet, kSweep, {1680, 330, 1575, 360},
           QT_TRANSLATE_NOOP("WindowText", "typed network"))
        .tipped(QT_TRANSLATE_NOOP(
            "WindowText",
            "Sweep the network typed in the \"direct ip\" boxes, up to the last part")),
    label(u"SweepFirstHostLabel", kSweep, {3360, 390, 855, 300},
          QT_TRANSLATE_NOOP("WindowText", "first host"))
        .naming(control::SweepFirstHost),
    textBox(control::SweepFirstHost, kSweep, {4215, 330, 495, 360}, "2")
        .named(QT_TRANSLATE_NOOP("WindowText", "First host number"))
        .tipped(QT_TRANSLATE_NOOP("WindowText", "The host number the sweep starts at")),
    label(u"SweepTimeLabel", kSweep, {4830, 390, 1095, 300},
          QT_TRANSLATE_NOOP("WindowText", "ms per host"))
        .naming(control::SweepTime),
    textBox(control::SweepTime, kSweep, {5925, 330, 735, 360}, "300")
        .named(QT_TRANSLATE_NOOP("WindowText", "Milliseconds per host"))
        .tipped(QT_TRANSLATE_NOOP("WindowText",
                                  "How long the sweep waits for each host, in milliseconds")),
    label(u"SweepProbesLabel", kSweep, {6120, 780, 1215, 300},
          QT_TRANSLATE_NOOP("WindowText", "probes at once"))
        .naming(control::SweepProbes),
    textBox(control::SweepProbes, kSweep, {7335, 720, 615, 360}, "64")
        .named(QT_TRANSLATE_NOOP("WindowText", "Probes at once"))
        .tipped(QT_TRANSLATE_NOOP("WindowText", "How many hosts the sweep tries at the same time")),
    label(control::SweepStatus, kSweep, {120, 780, 5895, 315}, nullptr)
        .withFlags(Wraps | Fits)
        .described(QT_TRANSLATE_NOOP("WindowText", "Sweep progress")),

    frame(kRelays, kClient, {9960, 1560, 8295, 2655},
          QT_TRANSLATE_NOOP("WindowText", "设备控制界面")),
    circle(u"Shapered", kRelays, {360, 360, 255, 255}, LampState::Red)
        .named(QT_TRANSLATE_NOOP("WindowText", "Legend: relay opened")),
    label(u"Label1", kRelays, {720, 360, 1575, 255},
          QT_TRANSLATE_NOOP("WindowText", "继电器已打开"))
        .withFont(kSong12),
    circle(u"Shapegreen", kRelays, {2400, 360, 375, 255}, LampState::Grey)
        .named(QT_TRANSLATE_NOOP("WindowText", "Legend: relay closed")),
    label(u"Label2", kRelays, {3000, 360, 1575, 255},
          QT_TRANSLATE_NOOP("WindowText", "继电器已关闭"))
        .withFont(kSong12),
    circle(u"Shape8", kRelays, {4680, 360, 495, 255}, LampState::Yellow)
        .named(QT_TRANSLATE_NOOP("WindowText", "Legend: command not confirmed")),
    label(u"Label7", kRelays, {5280, 360, 1455, 255},
          QT_TRANSLATE_NOOP("WindowText", "控制命令无效"))
        .withFont(kSong12),
    label(u"Label8", kRelays, {600, 840, 255, 255}, "1"),
    label(u"Label13", kRelays, {1440, 840, 255, 255}, "2"),
    label(u"Label14", kRelays, {2280, 840, 255, 255}, "3"),
    label(u"Label15", kRelays, {3120, 840, 255, 255}, "4"),
    label(u"Label16", kRelays, {3840, 840, 255, 255}, "5"),
    label(u"Label17", kRelays, {4800, 840, 255, 255}, "6"),
    label(u"Label18", kRelays, {5640, 840, 255, 255}, "7"),
    label(u"Label19", kRelays, {6480, 840, 255, 255}, "8"),
    circle(control::RelayLamps[0], kRelays, {360, 1200, 495, 375}, LampState::White)
        .named(QT_TRANSLATE_NOOP("WindowText", "Relay 1 lamp"))
        .telling(&relayLampWord),
    circle(control::RelayLamps[1], kRelays, {1080, 1200, 735, 375}, LampState::White)
        .named(QT_TRANSLATE_NOOP("WindowText", "Relay 2 lamp"))
        .telling(&relayLampWord),
    circle(control::RelayLamps[2], kRelays, {1920, 1200, 735, 375}, LampState::White)
        .named(QT_TRANSLATE_NOOP("WindowText", "Relay 3 lamp"))
        .telling(&relayLampWord),
    circle(control::RelayLamps[3], kRelays, {2640, 1200, 975, 375}, LampState::White)
        .named(QT_TRANSLATE_NOOP("WindowText", "Relay 4 lamp"))
        .telling(&relayLampWord),
    circle(control::RelayLamps[4], kRelays, {3480, 1200, 855, 375}, LampState::White)
        .named(QT_TRANSLATE_NOOP("WindowText", "Relay 5 lamp"))
        .telling(&relayLampWord),
    circle(control::RelayLamps[5], kRelays, {4440, 1200, 735, 375}, LampState::White)
        .named(QT_TRANSLATE_NOOP("WindowText", "Relay 6 lamp"))
        .telling(&relayLampWord),
    circle(control::RelayLamps[6], kRelays, {5280, 1200, 735, 375}, LampState::White)
        .named(QT_TRANSLATE_NOOP("WindowText", "Relay 7 lamp"))
        .telling(&relayLampWord),
    circle(control::RelayLamps[7], kRelays, {6120, 1200, 735, 375}, LampState::White)
        .named(QT_TRANSLATE_NOOP("WindowText", "Relay 8 lamp"))
        .telling(&relayLampWord),
    button(control::RelaySwitches[0], kRelays, {240, 1680, 735, 375},
           QT_TRANSLATE_NOOP("WindowText", "打开"))
        .placed(QT_TRANSLATE_NOOP("WindowText", "relay 1"))
        .tipped(QT_TRANSLATE_NOOP("WindowText", "Open or close relay 1")),
    button(control::RelaySwitches[1], kRelays, {1080, 1680, 735, 375},
           QT_TRANSLATE_NOOP("WindowText", "打开"))
        .placed(QT_TRANSLATE_NOOP("WindowText", "relay 2"))
        .tipped(QT_TRANSLATE_NOOP("WindowText", "Open or close relay 2")),
    button(control::RelaySwitches[2], kRelays, {1920, 1680, 735, 375},
           QT_TRANSLATE_NOOP("WindowText", "打开"))
        .placed(QT_TRANSLATE_NOOP("WindowText", "relay 3"))
        .tipped(QT_TRANSLATE_NOOP("WindowText", "Open or close relay 3")),
    button(control::RelaySwitches[3], kRelays, {2760, 1680, 735, 375},
           QT_TRANSLATE_NOOP("WindowText", "打开"))
        .placed(QT_TRANSLATE_NOOP("WindowText", "relay 4"))
        .tipped(QT_TRANSLATE_NOOP("WindowText", "Open or close relay 4")),
    button(control::RelaySwitches[4], kRelays, {3600, 1680, 735, 375},
           QT_TRANSLATE_NOOP("WindowText", "打开"))
        .placed(QT_TRANSLATE_NOOP("WindowText", "relay 5"))
        .tipped(QT_TRANSLATE_NOOP("WindowText", "Open or close relay 5")),
    button(control::RelaySwitches[5], kRelays, {4440, 1680, 735, 375},
           QT_TRANSLATE_NOOP("WindowText", "打开"))
        .placed(QT_TRANSLATE_NOOP("WindowText", "relay 6"))
        .tipped(QT_TRANSLATE_NOOP("WindowText", "Open or close relay 6")),
    button(control::RelaySwitches[6], kRelays, {5280, 1680, 735, 375},
           QT_TRANSLATE_NOOP("WindowText", "打开"))
        .placed(QT_TRANSLATE_NOOP("WindowText", "relay 7"))
        .tipped(QT_TRANSLATE_NOOP("WindowText", "Open or close relay 7")),
    button(control::RelaySwitches[7], kRelays, {6120, 1680, 735, 375},
           QT_TRANSLATE_NOOP("WindowText", "打开"))
        .placed(QT_TRANSLATE_NOOP("WindowText", "relay 8"))
        .tipped(QT_TRANSLATE_NOOP("WindowText", "Open or close relay 8")),
    button(control::RelayReads[0], kRelays, {240, 2160, 735, 375},
           QT_TRANSLATE_NOOP("WindowText", "读取"))
        .placed(QT_TRANSLATE_NOOP("WindowText", "relay 1"))
        .tipped(QT_TRANSLATE_NOOP("WindowText", "Read the state of relay 1")),
    button(control::RelayReads[1], kRelays, {1080, 2160, 735, 375},
           QT_TRANSLATE_NOOP("WindowText", "读取"))
        .placed(QT_TRANSLATE_NOOP("WindowText", "relay 2"))
        .tipped(QT_TRANSLATE_NOOP("WindowText", "Read the state of relay 2")),
    button(control::RelayReads[2], kRelays, {1920, 2160, 735, 375},
           QT_TRANSLATE_NOOP("WindowText", "读取"))
        .placed(QT_TRANSLATE_NOOP("WindowText", "relay 3"))
        .tipped(QT_TRANSLATE_NOOP("WindowText", "Read the state of relay 3")),
    button(control::RelayReads[3], kRelays, {2760, 2160, 735, 375},
           QT_TRANSLATE_NOOP("WindowText", "读取"))
        .placed(QT_TRANSLATE_NOOP("WindowText", "relay 4"))
        .tipped(QT_TRANSLATE_NOOP("WindowText", "Read the state of relay 4")),
    button(control::RelayReads[4], kRelays, {3600, 2160, 735, 375},
           QT_TRANSLATE_NOOP("WindowText", "读取"))
        .placed(QT_TRANSLATE_NOOP("WindowText", "relay 5"))
        .tipped(QT_TRANSLATE_NOOP("WindowText", "Read the state of relay 5")),
    button(control::RelayReads[5], kRelays, {4440, 2160, 735, 375},
           QT_TRANSLATE_NOOP("WindowText", "读取"))
        .placed(QT_TRANSLATE_NOOP("WindowText", "relay 6"))
        .tipped(QT_TRANSLATE_NOOP("WindowText", "Read the state of relay 6")),
    button(control::RelayReads[6], kRelays, {5280, 2160, 735, 375},
           QT_TRANSLATE_NOOP("WindowText", "读取"))
        .placed(QT_TRANSLATE_NOOP("WindowText", "relay 7"))
        .tipped(QT_TRANSLATE_NOOP("WindowText", "Read the state of relay 7")),
    button(control::RelayReads[7], kRelays, {6120, 2160, 735, 375},
           QT_TRANSLATE_NOOP("WindowText", "读取"))
        .placed(QT_TRANSLATE_NOOP("WindowText", "relay 8"))
        .tipped(QT_TRANSLATE_NOOP("WindowText", "Read the state of relay 8")),
    label(control::Label12, kRelays, {7320, 240, 615, 375}, {})
        .described(QT_TRANSLATE_NOOP("WindowText", "Reply countdown")),
    button(control::Cread, kRelays, {7320, 600, 615, 375}, QT_TRANSLATE_NOOP("WindowText", "刷新"))
        .tipped(QT_TRANSLATE_NOOP("WindowText", "Read the state of every relay")),
    oval(control::RelayLamps[8], kRelays, {7320, 1200, 615, 135}, LampState::Black)
        .named(QT_TRANSLATE_NOOP("WindowText", "All opened indicator"))
        .telling(&allOpenedWord),
    button(control::Con, kRelays, {7320, 1440, 615, 375}, QT_TRANSLATE_NOOP("WindowText", "全开"))
        .tipped(QT_TRANSLATE_NOOP("WindowText", "Open every relay")),
    oval(control::RelayLamps[9], kRelays, {7320, 1920, 615, 135}, LampState::Black)
        .named(QT_TRANSLATE_NOOP("WindowText", "All closed indicator"))
        .telling(&allClosedWord),
    button(control::Coff, kRelays, {7320, 2160, 615, 375}, QT_TRANSLATE_NOOP("WindowText", "全关"))
        .tipped(QT_TRANSLATE_NOOP("WindowText", "Close every relay")),
};

constexpr ControlRow kScanStatus[] = {
    label(u"Label1", kClient, {240, 240, 3975, 375},
          QT_TRANSLATE_NOOP("WindowText", "Scanning equipment IP......\n\n..."))
        .withFont(kSong12)
        .withFlags(Centred),
};

constexpr ControlRow kMainNotice[] = {
    label(u"Labelmain", kClient, {120, 240, 3615, 495},
          QT_TRANSLATE_NOOP("WindowText", "正在读取设备ID号......."))
        .withFont(kNewSong12),
};

constexpr ControlRow kReaderHelp[] = {
    label(u"Label2", kClient, {600, 360, 5655, 735},
          QT_TRANSLATE_NOOP("WindowText", "Reader product specifications"))
        .withFont(kSong14Heading),
    label(u"Label1", kClient, {600, 1080, 4935, 1815},
          QT_TRANSLATE_NOOP("WindowText",
                            "     The software for the official offer the card reader simple "
                            "test software, support only server model test, need more help "
                            "please contact the company relevant technical personnel"))
        .withFont(kSong12)
        .withFlags(Wraps),
};

} // namespace

std::span<const ControlRow> form1Rows() {
    return kForm1;
}
std::span<const ControlRow> scanStatusRows() {
    return kScanStatus;
}
std::span<const ControlRow> mainNoticeRows() {
    return kMainNotice;
}
std::span<const ControlRow> readerHelpRows() {
    return kReaderHelp;
}

} // namespace rmt
