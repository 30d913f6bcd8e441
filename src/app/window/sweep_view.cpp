#include "app/window/sweep_view.h"

#include "app/widgets/control_names.h"
#include "app/window/window_rules.h"
#include "app/widgets/window_texts.h"

namespace rmt {

using namespace Qt::StringLiterals;

namespace {
const char kWarning[] = QT_TRANSLATE_NOOP("WindowText", "warning");
// Marks a ListIP row the sweep listed, with its host number.
constexpr int kSweepHostRole = Qt::UserRole + 1;

// Seconds with the digits that matter: 0.03, 1.20, 76.4, 254.
QString seconds(qint64 ms) {
    const int decimals = ms < 10000 ? 2 : ms < 100000 ? 1 : 0;
    return QString::number(double(ms) / 1000.0, 'f', decimals);
}
} // namespace

SweepView::SweepView(FormContext& form) : m_form(form), m_engines(form.engines) {
    connect(&m_engines, &Engines::sweepStarted, this, &SweepView::started);
    connect(&m_engines, &Engines::sweepProgressed, this, &SweepView::progressed);
    connect(&m_engines, &Engines::hostFound, this, &SweepView::hostFound);
    connect(&m_engines, &Engines::sweepCompleted, this, &SweepView::completed);
    connect(&m_engines, &Engines::sweepStopped, this, &SweepView::stopped);
    connect(&m_engines, &Engines::sweepRefused, this, &SweepView::refused);
    connect(&m_engines, &Engines::searchEnded, this, &SweepView::listHeldBack);

    QListWidget& listIp = *form.controls.ListIP;
    m_connectAsReader = new QAction(WindowText::tr("Connect as reader"), &listIp);
    m_connectAsReader->setObjectName(u"ConnectAsReader"_s);
    listIp.addAction(m_connectAsReader);
    listIp.setContextMenuPolicy(Qt::ActionsContextMenu);
}

void SweepView::scanClicked() {
    Form1Controls& c = m_form.controls;
    if (const QString problem = m_engines.toggleSweep(); !problem.isEmpty())
        return m_form.notices.message(problem, shown(kWarning));
    c.Commands->setText(m_engines.sweepArmed() ? WindowText::tr("STOP") : WindowText::tr("SCAN"));
    setCaption(*c.peizhi, "Connect");
    c.peizhi->setEnabled(false);
    c.Command9->setEnabled(false);
    m_engines.sweepSearch();
}

bool SweepView::stopClicked() {
    if (!m_engines.sweepArmed())
        return false;
    m_engines.stopSweep();
    return true;
}

bool SweepView::enterReaderContext() {
    if (m_engines.listForReader())
        return false;
    m_engines.chooseListUse(ListUse::Reader);
    return true;
}

// Found hosts get an empty MAC row beside them, so both lists start empty.
void SweepView::started() {
    m_heldBack.clear();
    WindowRules::devicesCleared(m_form.controls);
}

void SweepView::progressed(const SweepProgress& p) {
    m_form.controls.SweepStatus->setText(
        WindowText::tr("IP LIST：Scaning...%1  %2 of %3 hosts done, %4 found, %5 s left")
            .arg(p.lastAddress)
            .arg(p.done)
            .arg(p.toProbe)
            .arg(p.found)
            .arg(seconds(p.msLeft)));
}

// A discovery window stores its devices by row, so a find waits for the
// window to end rather than shift the rows under it.
void SweepView::hostFound(int host, const QString& address) {
    m_heldBack.append({host, address});
    listHeldBack();
}

void SweepView::listHeldBack() {
    if (m_engines.searchOpen())
        return;
    const auto held = std::exchange(m_heldBack, {});
    for (const auto& [host, address] : held)
        listFound(host, address);
}

// Before the first row the sweep listed for a higher host, else at the end:
// the sweep's rows stand in ascending host order whatever order the answers
// come in.
void SweepView::listFound(int host, const QString& address) {
    QListWidget& listIp = *m_form.controls.ListIP;
    int row = listIp.count();
    for (int i = 0; i < listIp.count(); ++i) {
        const QVariant listed = listIp.item(i)->data(kSweepHostRole);
        if (listed.isValid() && listed.toInt() > host) {
            row = i;
            break;
        }
    }
    auto* item = new QListWidgetItem(address);
    item->setData(kSweepHostRole, host);
    listIp.insertItem(row, item);
    m_form.controls.ListMAC->insertItem(row, QString());
}

void SweepView::ended() {
    listHeldBack();
    m_form.controls.Commands->setText(WindowText::tr("SCAN"));
}

void SweepView::completed(int found, qint64 elapsedMs) {
    ended();
    m_form.notices.message(WindowText::tr("scan completed！"), shown(kWarning));
    m_form.controls.SweepStatus->setText(WindowText::tr("IP list：scan completed, %1 found in %2 s")
                                             .arg(found)
                                             .arg(seconds(elapsedMs)));
}

void SweepView::stopped(const QString& at, int found) {
    ended();
    m_form.notices.message(WindowText::tr("scan completed！"), shown(kWarning));
    m_form.controls.SweepStatus->setText(
        WindowText::tr("IP list：stopped at %1, %2 found").arg(at).arg(found));
}

void SweepView::refused(const QString& problem) {
    ended();
    m_form.notices.message(problem, shown(kWarning));
}

} // namespace rmt
