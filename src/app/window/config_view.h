// "Connect"/"CONFIG" and "Read Config": the window's side of configuration.
#pragma once

#include "app/window/config_form.h"
#include "app/window/form_context.h"
#include "config/codec_preview.h"
#include "engines/module_write.h"

#include <QObject>
#include <memory>
#include <string>
#include <vector>

namespace rmt {

class ConfigView : public QObject {
    Q_OBJECT
public:
    explicit ConfigView(FormContext& form);

    void peizhiClicked();
    void readConfigClicked(); // Command9

private:
    void prepareLink();
    void startSequence();
    QString sharedMacProblem();
    // The write as the inputs and the chosen row stand now: taken once, when
    // the user confirms, and run as it is.
    ConfirmedWrite plannedWrite();
    // The items about to go out, with the module's last known values; false
    // when the user cancels.
    bool confirmWrite(const ConfirmedWrite& write);
    WritePlan previewPlan(const ConfirmedWrite& write);
    bool writing() const { return m_write && !m_write->isFinished(); }
    void writeFinished(const Verdict& verdict);

    void stepSent(int number, int count, ConfigItem item, int tryNumber);
    void stepAcknowledged(const QString& statusText);
    void writeStopped(const WriteStop& why);
    void recordArrived(const ConfigBlock& block);
    void recordTooShort(const QString& text);
    void noAnswer();
    void readBackDiffers(const std::vector<std::string>& lines);
    void tcpLinkLost();
    void showProgress(const QString& text);
    // The row written last: its settings are unknown after a write that did
    // not verify; after one that did, it and the Message frame show the record.
    void writeUnverified();
    void writeVerified(const std::optional<ConfigBlock>& record);

    FormContext& m_form;
    Engines& m_engines;
    bool m_tcpLinkUp = false;             // "Connect" opened the TCP link and it stands
    int m_writtenRow = -1;                // the device row of the write under way or last done
    std::unique_ptr<ModuleWrite> m_write; // the write under way or last done
    WriteInputsLock m_lock;
};

} // namespace rmt
