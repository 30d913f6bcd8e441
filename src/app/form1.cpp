#include "app/form1.h"

#include "app/form1_layout.h"

#include <QCloseEvent>
#include <QIcon>
#include <QLayout>
#include <QMenuBar>

namespace rmt {

using namespace Qt::StringLiterals;

Form1::Form1(NetServices& net, Notices& notices, NetSettings settings, QWidget* parent)
    : QMainWindow(parent), m_settings(std::move(settings)) {
    setObjectName(u"Form1"_s);
    setWindowTitle(u"Reader Module Tool %1"_s.arg(QStringLiteral(RMT_VERSION)));
    setWindowIcon(QIcon(u":/icons/reader-module-tool.png"_s));

    m_client = new QWidget;
    m_client->setObjectName(u"client"_s);
    buildForm1Controls(*m_client);
    m_client->setFixedSize(form1ClientSize());
    setCentralWidget(new ClientView(m_client));
    buildForm1Menu(*menuBar());
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    m_controls = std::make_unique<Controls>(*this);
    m_winsockudp = net.makeUdpPort();
    m_winsockudp->setObjectName(u"Winsockudp"_s);
    m_winsock1 = net.makeTcpLink();
    m_winsock1->setObjectName(u"Winsock1"_s);
    m_timerUDP = net.makeTimer();
    m_timerUDP->setObjectName(u"TimerUDP"_s);
    m_timerout = net.makeTimer();
    m_timerout->setObjectName(u"Timerout"_s);
    m_timerIP = net.makeTimer();
    m_timerIP->setObjectName(u"TimerIP"_s);
    m_timerAB = net.makeTimer();
    m_timerAB->setObjectName(u"TimerAB"_s);
    m_scanstatus = makeScanStatusWindow(this);
    m_mainNotice = makeMainNoticeWindow(this);
    m_readerHelp = makeReaderHelpWindow(this);

    m_context = std::make_unique<FormContext>(FormContext{
        m_state, *m_controls, notices, m_settings, *m_winsockudp, *m_winsock1, *m_timerUDP,
        *m_timerout, *m_timerIP, *m_timerAB, *m_scanstatus, *m_mainNotice});

    m_rules = std::make_unique<WindowRules>(*m_context, *m_readerHelp);
    m_sweep = std::make_unique<AddressSweep>(*m_context);
    m_discovery = std::make_unique<UdpDiscovery>(*m_context, *m_sweep);
    m_relays = std::make_unique<RelayPanel>(*m_context);
    m_reader = std::make_unique<ReaderLink>(*m_context, *m_relays);
    m_configWriter = std::make_unique<ConfigWriter>(*m_context);
    m_configReader = std::make_unique<ConfigReader>(*m_context, *m_configWriter);

    wireEvents();
    m_rules->open(m_settings.localAddress.isEmpty() ? net.localIpv4() : m_settings.localAddress);
}

Form1::~Form1() {
    if (!m_closed)
        m_rules->close();
}

void Form1::closeEvent(QCloseEvent* event) {
    m_rules->close();
    m_closed = true;
    m_scanstatus->hide();
    m_mainNotice->hide();
    event->accept();
}

} // namespace rmt
