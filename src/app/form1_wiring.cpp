// The event skeleton: every event of the window and the handler that owns it.
#include "app/form1.h"

#include <QAction>

namespace rmt {

using namespace Qt::StringLiterals;

void Form1::wireEvents() {
    Controls& c = *m_controls;

    // Sockets.
    connect(m_winsockudp.get(), &UdpPort::datagramArrived, this,
            [this](const QByteArray& bytes, const QString& sender) {
                m_discovery->datagramArrived(bytes, sender);
            });
    connect(m_winsockudp.get(), &UdpPort::errorOccurred, this,
            [this] { m_discovery->socketError(); });
    // A sweep probe is not a reader connection: its outcome only moves the sweep on.
    connect(m_winsock1.get(), &TcpLink::connected, this, [this] {
        if (m_state.sweepRunning)
            return m_sweep->probeConnected();
        m_configWriter->linkConnected();
        m_reader->connected();
    });
    connect(m_winsock1.get(), &TcpLink::errorOccurred, this, [this](const QString& message) {
        if (m_state.sweepRunning)
            return m_sweep->probeFailed();
        m_configWriter->linkFailed();
        m_reader->socketError(message);
    });
    connect(m_winsock1.get(), &TcpLink::dataArrived, this, [this] {
        if (m_state.sweepRunning)
            return void(m_winsock1->takeAll());
        m_reader->dataArrived();
    });
    connect(m_winsock1.get(), &TcpLink::closedByPeer, this, [this] {
        if (m_state.sweepRunning)
            return m_sweep->probeFailed();
        m_reader->closedByPeer();
    });

    // Timers.
    connect(m_timerUDP.get(), &IntervalTimer::tick, this, [this] { m_discovery->discoveryWindowEnded(); });
    connect(m_timerout.get(), &IntervalTimer::tick, this, [this] { m_sweep->timeoutTick(); });
    connect(m_timerIP.get(), &IntervalTimer::tick, this, [this] { m_configReader->replyTick(); });
    connect(m_timerAB.get(), &IntervalTimer::tick, this, [this] { m_reader->replyTick(); });

    // Discovery and selection.
    connect(&c.button(u"Command16"_s), &QPushButton::clicked, this,
            [this] { m_discovery->searchDeviceClicked(); });
    connect(&c.button(u"Commands"_s), &QPushButton::clicked, this,
            [this] { m_discovery->scanClicked(); });
    // A row counts as chosen when it becomes selected, by a click or in code;
    // the current row alone moves with keyboard focus and chooses nothing.
    const auto onRowChosen = [this](QListWidget& list, auto handler) {
        connect(&list, &QListWidget::itemSelectionChanged, this, [this, &list, handler] {
            const QList<QListWidgetItem*> chosen = list.selectedItems();
            if (!chosen.isEmpty())
                (m_discovery.get()->*handler)(list.row(chosen.first()));
        });
    };
    onRowChosen(c.list(u"ListIP"_s), &UdpDiscovery::listIpSelected);
    onRowChosen(c.list(u"ListMAC"_s), &UdpDiscovery::listMacSelected);

    // Configuration.
    connect(&c.button(u"peizhi"_s), &QPushButton::clicked, this,
            [this] { m_configWriter->peizhiClicked(); });
    connect(&c.button(u"Command9"_s), &QPushButton::clicked, this,
            [this] { m_configReader->readConfigClicked(); });

    // Relay panel.
    QStringList relayButtons{u"Con"_s, u"Coff"_s, u"Cread"_s};
    for (int k = 1; k <= 8; ++k)
        relayButtons << u"C%1"_s.arg(k) << u"R%1"_s.arg(k);
    for (const QString& name : relayButtons)
        connect(&c.button(name), &QPushButton::clicked, this,
                [this, name] { m_relays->buttonClicked(name); });

    // Mode switches, enabling and Help.
    connect(&c.check(u"Check2"_s), &QCheckBox::toggled, this, [this] { m_rules->directIpClicked(); });
    connect(&c.check(u"Check3"_s), &QCheckBox::toggled, this,
            [this] { m_rules->enableOperateClicked(); });
    connect(&c.option(u"Option1"_s), &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            m_rules->staticIpSelected();
    });
    connect(&c.option(u"Option2"_s), &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            m_rules->dhcpSelected();
    });
    connect(&c.combo(u"workways"_s), &QComboBox::currentIndexChanged, this,
            [this](int index) { m_rules->modeChanged(index); });
    connect(&c.combo(u"KANUM"_s), &QComboBox::currentIndexChanged, this,
            [this](int index) { m_rules->cardTypeChanged(index); });
    if (auto* help = findChild<QAction*>(u"shuoming"_s))
        connect(help, &QAction::triggered, this, [this] { m_rules->readerHelpChosen(); });
}

} // namespace rmt
