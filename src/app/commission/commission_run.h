// One "Write all" of the commissioning window: the batch write on hosts of
// its own, each row of the table shown as it goes and then PASS or FAIL.
#pragma once

#include "app/commission/commission_table.h"
#include "engines/batch_write.h"

#include <QObject>
#include <memory>
#include <vector>

namespace rmt {

class CommissionRun : public QObject {
    Q_OBJECT
public:
    // Modules at different addresses written at once, at most this many.
    static constexpr int kMostAtOnce = 16;

    // `searched`: the main window's engines, which outlive the run; each
    // module goes through the adapter they saw it via.
    CommissionRun(NetServices& net, const NetSettings& settings, const Engines& searched,
                  CommissionTable& table);
    ~CommissionRun() override;

    // Writes modules[i] into table row rows[i]; finished() follows the last verdict.
    void start(std::vector<BatchModule> modules, std::vector<int> rows);
    bool running() const { return m_batch && !m_batch->isFinished(); }
    // The writes under way go on to their verdicts; the others are not started.
    void stopAfterUnderWay();
    int done() const { return m_done; }
    int total() const { return int(m_rows.size()); }

signals:
    void counted(int done, int total);
    // The write of `mac` passed; `readBack` is what the module holds now.
    void passed(const QString& mac, const rmt::ConfigBlock& readBack);
    void finished();

private:
    void settle(std::size_t module, const Verdict& verdict);

    NetServices& m_net;
    NetSettings m_settings;
    const Engines& m_searched;
    CommissionTable& m_table;
    std::vector<int> m_rows;
    int m_done = 0;
    std::unique_ptr<EngineHost> m_host; // the first lane's; the batch makes the others
    std::unique_ptr<BatchWrite> m_batch;
};

} // namespace rmt
