// Every control event of the window and the view that handles it.
#include "app/window/form1.h"

#include "app/window/device_lists.h"
#include "app/window/listed_modules.h"
#include "app/window/row_marks.h"

#include <QAction>

namespace rmt {

using namespace Qt::StringLiterals;

void Form1::wireEvents() {
    Form1Controls& c = m_controls;

    // The sockets and timers reach the engines through Engines itself.

    // Discovery and selection.
    connect(c.Command16, &QPushButton::clicked, this,
            [this] { m_discovery->searchDeviceClicked(); });
    connect(c.Commands, &QPushButton::clicked, this, [this] {
        if (!m_sweep->stopClicked()) // "STOP" only ends the sweep
            m_discovery->scanClicked();
    });
    connect(c.NoDevicesWhy, &QPushButton::clicked, this,
            [this] { m_discovery->noDevicesWhyClicked(); });
    // A row is chosen by a click, Enter or Space, or in code; the keyboard
    // focus alone chooses nothing.
    auto* lists = new DeviceLists(*c.ListIP, *c.ListMAC, this);
    connect(lists, &DeviceLists::ipChosen, this,
            [this](int row) { m_discovery->listIpSelected(row); });
    connect(lists, &DeviceLists::macChosen, this,
            [this](int row) { m_discovery->listMacSelected(row); });
    connect(lists, &DeviceLists::ipChosenAgain, this,
            [this](int row) { m_discovery->listIpSelected(row); });
    // The first time, ListMAC's handler chose the row in ListIP, which ran
    // ListIP's handler; the row chosen there already runs nothing now.
    connect(lists, &DeviceLists::macChosenAgain, this, [this, &c](int row) {
        if (c.ListIP->currentRow() == row)
            m_discovery->listIpSelected(row);
        m_discovery->listMacSelected(row);
    });
    // A listed host opened as a reader: chosen as after "Search Device".
    QListWidget& listIp = *c.ListIP;
    const auto openAsReader = [this](int row) {
        if (row >= 0 && m_sweep->enterReaderContext())
            m_discovery->listIpSelected(row);
    };
    connect(&listIp, &QListWidget::itemDoubleClicked, this,
            [&listIp, openAsReader](QListWidgetItem* item) { openAsReader(listIp.row(item)); });
    connect(&m_sweep->connectAsReader(), &QAction::triggered, this,
            [&listIp, openAsReader] { openAsReader(listIp.currentRow()); });

    // Configuration.
    connect(c.peizhi, &QPushButton::clicked, this, [this] { m_config->peizhiClicked(); });
    connect(c.Command9, &QPushButton::clicked, this, [this] { m_config->readConfigClicked(); });

    // Relay panel.
    const std::array<QPushButton*, 19> relayButtons = RelayView::buttons(c);
    for (int procedure = 1; procedure <= int(relayButtons.size()); ++procedure)
        connect(relayButtons[procedure - 1], &QPushButton::clicked, this,
                [this, procedure] { m_relays->buttonClicked(procedure); });

    // Mode switches, enabling and Help.
    connect(c.Check2, &QCheckBox::toggled, this, [this] { m_rules->directIpClicked(); });
    connect(c.Check3, &QCheckBox::toggled, this, [this] { m_rules->enableOperateClicked(); });
    // Static IP and DHCP change nothing until a write takes the choice.
    connect(c.workways, &QComboBox::currentIndexChanged, this,
            [this](int index) { m_rules->modeChanged(index); });
    connect(c.KANUM, &QComboBox::currentIndexChanged, this,
            [this](int index) { m_rules->cardTypeChanged(index); });
    connect(m_menu.shuoming, &QAction::triggered, this, [this] { m_rules->readerHelpChosen(); });
    connect(m_menu.CommissionAction, &QAction::triggered, this,
            [this, &c] { m_commission->showModules(listedModules(c)); });
    connect(m_menu.SiteTestAction, &QAction::triggered, this,
            [this, &c] { m_siteTest->showModules(listedModules(c)); });
    // The device list follows each module whose commissioning write passed.
    connect(m_commission.get(), &CommissionWindow::passed, this,
            [&c](const QString& mac, const ConfigBlock& readBack) {
                listAtReadBack(c, mac, readBack);
            });
}

} // namespace rmt
