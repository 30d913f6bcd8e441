/*
 * Carries one planned write from start to verdicts and mirrors it in the table. start() makes a
 * host, takes over the main window's routes, binds a reply port and hands the modules to a
 * BatchWrite, whose reports come back by module index; m_rows turns that index into a table row.
 * settle() records each verdict and counts it, and the batch's end is passed on as finished().
 */
#include "app/commission/commission_run.h"

#include "app/widgets/window_texts.h"

namespace rmt {

CommissionRun::CommissionRun(NetServices& net, const NetSettings& settings, const Engines& searched,
                             CommissionTable& table)
    : m_net(net), m_settings(settings), m_searched(searched), m_table(table) {
    // The main window keeps its own reply port: every lane here replies to
    // a port the system chooses.
    m_settings.localPort = 0;
}

CommissionRun::~CommissionRun() {
    // The batch works on the host, so it goes first, here and in start().
    m_batch.reset();
    if (m_host)
        m_host->skipSettle();
}

void CommissionRun::start(std::vector<BatchModule> modules, std::vector<int> rows) {
    m_batch.reset();
    if (m_host)
        m_host->skipSettle();
    m_rows = std::move(rows);
    m_done = 0;
    m_host = std::make_unique<EngineHost>(m_net, m_settings);
    m_host->engines().chooseListUse(ListUse::Configuration);
    // Each module through the adapter it was seen via; the batch's other
    // lanes follow this host.
    m_host->engines().followRoutesOf(m_searched);
    emit counted(0, total());
    // Without a reply port every row gets a failed verdict through settle(), so table and count
    // end as after a real run. finished() is then emitted before start() returns.
    if (!m_host->engines().bindReplyPort()) {
        const std::string problem =
            "no reply port: " + m_host->engines().replyPortError().toStdString();
        for (std::size_t i = 0; i < m_rows.size(); ++i)
            settle(i, {ExitStatus::Failed, problem});
        emit finished();
        return;
    }
    m_batch = std::make_unique<BatchWrite>(*m_host, m_settings, kMostAtOnce);
    connect(m_batch.get(), &BatchWrite::stepSent, this,
            [this](std::size_t module, int number, int count, ConfigItem item, int tryNumber) {
                const QString step = WindowText::tr("item %1 of %2: %3")
                                         .arg(number)
                                         .arg(count)
                                         .arg(QString::fromStdString(itemName(item)));
                m_table.setResult(
                    m_rows[module],
                    tryNumber == 1 ? step : WindowText::tr("%1, try %2").arg(step).arg(tryNumber));
            });
    connect(m_batch.get(), &BatchWrite::verifying, this, [this](std::size_t module) {
        m_table.setResult(m_rows[module], WindowText::tr("saved; reading back"));
    });
    connect(m_batch.get(), &BatchWrite::settled, this, &CommissionRun::settle);
    connect(m_batch.get(), &BatchWrite::finished, this, &CommissionRun::finished);
    // Every row is marked before the batch starts, so that the tally counts those not reached yet
    // as not started.
    for (int row : m_rows)
        m_table.setWaiting(row);
    m_batch->start(std::move(modules));
}

void CommissionRun::stopAfterUnderWay() {
    if (running())
        m_batch->stop();
}

void CommissionRun::settle(std::size_t module, const Verdict& verdict) {
    const int row = m_rows[module];
    // Not started is asked first, as it is no failure of the module. A pass with a read-back also
    // moves the row to the address the module now holds.
    if (verdict.result() == Result::NotStarted)
        m_table.setNotStarted(row);
    else if (verdict.pass() && verdict.readBack)
        m_table.setPassed(row, *verdict.readBack);
    else
        m_table.setVerdict(row, verdict.pass(), QString::fromStdString(verdict.reason));
    // Emitted after the table has changed, so a receiver finds the row up to date.
    if (verdict.pass() && verdict.readBack)
        emit passed(m_table.rows()[std::size_t(m_rows[module])].mac, *verdict.readBack);
    emit counted(++m_done, total());
}

} // namespace rmt
