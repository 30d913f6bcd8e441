#include "app/window/form1.h"

#include "app/window/config_inputs.h"
#include "app/widgets/form1_layout.h"
#include "app/window/list_menu.h"
#include "app/window/sweep_inputs.h"
#include "app/widgets/window_texts.h"

#include <QCloseEvent>
#include <QIcon>
#include <QLayout>
#include <QMenuBar>
#include <QStatusBar>

namespace rmt {

using namespace Qt::StringLiterals;

Form1::Form1(NetServices& net, Notices& notices, NetSettings settings, QWidget* parent)
    : QMainWindow(parent), m_settings(std::move(settings)) {
    setObjectName(u"Form1"_s);
    setWindowTitle(WindowText::tr("Reader Module Tool %1").arg(QStringLiteral(RMT_VERSION)));
    setWindowIcon(QIcon(u":/icons/reader-module-tool.png"_s));

    m_client = new QWidget;
    m_client->setObjectName(u"client"_s);
    m_controls = buildForm1Controls(*m_client);
    m_client->setFixedSize(form1ClientSize());
    setCentralWidget(new ClientView(m_client));
    m_menu = buildForm1Menu(*this, notices, *m_controls.Command16);
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    statusBar()->setObjectName(u"StatusLine"_s);
    statusBar()->setAccessibleName(WindowText::tr("Status line"));
    statusBar()->setSizeGripEnabled(false);

    Form1Controls& c = m_controls;
    m_engines = std::make_unique<Engines>(net, m_settings, EngineInputs{[this, &c] {
                                              return readSweepInputs(c, m_state.localIpParts,
                                                                     m_settings.maxSweepProbes);
                                          }});
    m_scanstatus = makeScanStatusWindow(this);
    m_mainNotice = makeMainNoticeWindow(this);
    m_readerHelp = makeReaderHelpWindow(this);

    m_context = std::make_unique<FormContext>(
        FormContext{m_state, c, notices, *m_engines, *m_scanstatus, *m_mainNotice, *statusBar()});

    m_rules = std::make_unique<WindowRules>(*m_context, *m_readerHelp);
    m_sweep = std::make_unique<SweepView>(*m_context);
    m_discovery = std::make_unique<DiscoveryView>(*m_context, *m_sweep);
    m_config = std::make_unique<ConfigView>(*m_context);
    m_reader = std::make_unique<ReaderView>(*m_context);
    m_relays = std::make_unique<RelayView>(*m_context);
    m_logs = std::make_unique<LogWindows>(*this, m_menu, m_engines->traffic(), *m_engines,
                                          notices);
    m_commission = std::make_unique<CommissionWindow>(net, m_settings, *m_engines, notices, this);
    m_siteTest = std::make_unique<SiteTestWindow>(net, m_settings, notices, this);
    installListMenus(c);

    wireEvents();
    m_rules->open(m_settings.localAddress.isEmpty() ? m_engines->localIpv4()
                                                    : m_settings.localAddress);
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
    m_logs->hideAll();
    m_commission->hide();
    m_siteTest->close(); // its links end with it
    event->accept();
}

} // namespace rmt
