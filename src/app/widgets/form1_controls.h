// The main window's controls that the code reaches, one typed member each,
// named as the control is (app/widgets/control_names.h). The layout fills them as it
// makes the controls; a misspelt name or a wrong type does not compile.
#pragma once

#include "app/widgets/lamp.h"
#include "app/widgets/status_box.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <array>

namespace rmt {

// Only widget pointers: the layout counts them to see that each got its control.
struct Form1Controls {
    // The device lists and "direct ip".
    QListWidget* ListIP = nullptr;
    QListWidget* ListMAC = nullptr;
    QCheckBox* Check2 = nullptr;
    std::array<QLineEdit*, 4> DirectIp{};

    // Device Connection and the link state line.
    Lamp* Shape14 = nullptr; // the "selected" lamp
    Lamp* ShapeE = nullptr;
    QPushButton* Command16 = nullptr;
    QComboBox* SearchOn = nullptr;
    QLabel* LinkState = nullptr;

    // CARD TYPE, ID CONFIG and Device Setting.
    QComboBox* KANUM = nullptr;
    QCheckBox* CheckIDC = nullptr;
    std::array<QLineEdit*, 5> IdBytes{};
    std::array<QLineEdit*, 4> LocalIp{};
    std::array<QLineEdit*, 4> SubnetMask{};
    std::array<QLineEdit*, 4> Gateway{};
    std::array<QLineEdit*, 4> PeerIp{};
    QComboBox* port = nullptr;
    QComboBox* workways = nullptr;
    QCheckBox* Checkxin = nullptr;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;

    // Message, configuration and CARD Message.
    QLabel* message = nullptr;
    QGroupBox* Frame1 = nullptr;
    QCheckBox* Check3 = nullptr;
    StatusBox* txtReceive = nullptr;
    QPushButton* Commands = nullptr;
    QPushButton* peizhi = nullptr;
    QPushButton* Command9 = nullptr;
    QLabel* WriteProgress = nullptr;
    QPushButton* NoDevicesWhy = nullptr;
    QLabel* ID0 = nullptr;
    QLabel* ID1 = nullptr;
    Lamp* ids = nullptr;

    // The serial parameters.
    QComboBox* BaudRate2 = nullptr;

    // TCP sweep.
    QGroupBox* SweepFrame = nullptr;
    QRadioButton* SweepOwnNet = nullptr;
    QRadioButton* SweepTypedNet = nullptr;
    QLineEdit* SweepFirstHost = nullptr;
    QLineEdit* SweepTime = nullptr;
    QLineEdit* SweepProbes = nullptr;
    QLabel* SweepStatus = nullptr;

    // The relay panel: lamps 1 to 8, then the two bars.
    std::array<Lamp*, 10> RelayLamps{};
    std::array<QPushButton*, 8> RelaySwitches{};
    std::array<QPushButton*, 8> RelayReads{};
    QLabel* Label12 = nullptr;
    QPushButton* Cread = nullptr;
    QPushButton* Con = nullptr;
    QPushButton* Coff = nullptr;
};

// The items of the main window's menus that the code reaches.
struct Form1Menu {
    QAction* SearchAction = nullptr;
    QAction* QuitAction = nullptr;
    QAction* TrafficLogAction = nullptr;
    QAction* CardLogAction = nullptr;
    QAction* LanguageOriginalAction = nullptr;
    QAction* LanguageEnglishAction = nullptr;
    QAction* CommissionAction = nullptr; // Tools -> Commission…
    QAction* SiteTestAction = nullptr;   // Tools -> Test site…
    QAction* shuoming = nullptr; // Help -> Reader
    QAction* AboutAction = nullptr;
};

// Keeps each control of the main window's layout, as it is made, in its
// member of a Form1Controls.
class Form1ControlKeeper {
public:
    explicit Form1ControlKeeper(Form1Controls& controls) : m_controls(controls) {}
    // Called with every control the layout makes; a control the code does
    // not reach is passed over.
    void keep(QWidget& made);
    // What keeps the members from holding their controls, one line each: a
    // control of the wrong type, one made twice, a member no control came
    // for. Empty when every member got its control.
    QStringList problems() const;

private:
    Form1Controls& m_controls;
    QStringList m_problems;
    QStringList m_made; // the names of the controls made for members
};

} // namespace rmt
