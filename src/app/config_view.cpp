#include "app/config_view.h"

#include "app/config_form.h"
#include "app/config_inputs.h"
#include "app/control_names.h"
#include "app/row_marks.h"
#include "config/codec.h"

namespace rmt {

using namespace Qt::StringLiterals;

namespace {

const QString kConnect = u"Connect"_s;
const QString kConfig = u"CONFIG"_s;
const QString kWarning = u"warning"_s;
constexpr int kBaud1200Entry = 2;
constexpr int kBaud9600Entry = 5;

QString faultText(const InputFault& fault) {
    return QString::fromStdString(describeFault(fault));
}

QString nameOf(ConfigItem item) {
    return QString::fromStdString(itemName(item));
}

const QString kNoDeviceText =
    u"No device is selected: the configuration goes to the module selected in the device list."_s;

QString stopText(const WriteStop& why) {
    switch (why.cause) {
    case WriteStop::Cause::BadInput:
        return faultText(*why.fault);
    case WriteStop::Cause::BadTarget:
        if (why.target == TargetStatus::NoDevice)
            return kNoDeviceText;
        return faultText({"Device MAC", why.mac.toStdString(),
                          "six groups of two upper-case hexadecimal digits joined by \"-\""});
    case WriteStop::Cause::Refused:
        return u"The module refused the item %1; the write is stopped and the module has not "
               u"saved the new settings."_s.arg(nameOf(why.refused));
    case WriteStop::Cause::Unanswered:
        return u"通信错误！"_s;
    case WriteStop::Cause::NoRecord:
        return u"The module did not send its settings before the write, so nothing was "
               u"written; check that it is on and reachable, then try again."_s;
    case WriteStop::Cause::WrongModule:
        return u"The module at %1 is %2, not %3; nothing was written."_s.arg(
            why.address, why.found, why.mac);
    case WriteStop::Cause::NotSent:
        break;
    }
    if (why.send == SendStatus::NotConnected)
        return u"There is no open connection to the module: click \"Connect\" and wait until the "
               u"button reads \"CONFIG\"."_s;
    return u"The configuration item could not be sent; the write is stopped."_s;
}

} // namespace

ConfigView::ConfigView(FormContext& form) : m_form(form), m_engines(form.engines) {
    connect(&m_engines.channel, &ConfigChannel::connectionReady, this, [this] {
        m_tcpLinkUp = true;
        m_form.controls.button(control::peizhi).setText(kConfig);
    });
    connect(&m_engines.channel, &ConfigChannel::connectTimedOut, this, [this] {
        m_form.notices.message(u"IP does not exist, please new connection！"_s, u"notes"_s);
    });
    connect(&m_engines.write, &ConfigWrite::stepSent, this, &ConfigView::stepSent);
    connect(&m_engines.write, &ConfigWrite::stepAcknowledged, this, &ConfigView::stepAcknowledged);
    connect(&m_engines.write, &ConfigWrite::saved, this,
            [this] { showProgress(u"saved; reading the settings back..."_s); });
    connect(&m_engines.write, &ConfigWrite::checkingModule, this,
            [this] { showProgress(u"reading the module's settings first..."_s); });
    connect(&m_engines.write, &ConfigWrite::itemRefused, this, [this](ConfigItem item) {
        showProgress(u"refused: %1; waiting for the module to take it"_s.arg(nameOf(item)));
    });
    connect(&m_engines.write, &ConfigWrite::restarting, this, [this](ConfigItem item, int tries) {
        showProgress(u"no answer to %1 after %2 tries; the module may have restarted: writing "
                     u"again from the first item"_s.arg(nameOf(item))
                         .arg(tries));
    });
    // The box says what went wrong at once; the line then says whether the
    // module saved after all.
    connect(&m_engines.write, &ConfigWrite::saveUnanswered, this, [this](int tries) {
        showProgress(u"no acknowledgement of Save after %1 tries; reading the settings back..."_s
                         .arg(tries));
        noAnswer();
    });
    connect(&m_engines.read, &ConfigRead::saveFailed, this, [this](bool recordRead) {
        showProgress(recordRead ? u"not saved: the module holds other settings"_s
                                : u"not saved: no answer to Save or to the read-back"_s);
        writeUnverified();
    });
    connect(&m_engines.write, &ConfigWrite::stopped, this, &ConfigView::writeStopped);
    connect(&m_engines.read, &ConfigRead::recordArrived, this, &ConfigView::recordArrived);
    connect(&m_engines.read, &ConfigRead::recordTooShort, this, &ConfigView::recordTooShort);
    connect(&m_engines.read, &ConfigRead::noAnswer, this, &ConfigView::noAnswer);
    connect(&m_engines.read, &ConfigRead::verified, this, [this] {
        showProgress(u"verified: the module holds what was written"_s);
        writeVerified();
    });
    connect(&m_engines.read, &ConfigRead::readBackDiffers, this, &ConfigView::readBackDiffers);
    connect(&m_engines.read, &ConfigRead::readBackUnanswered, this, [this] {
        showProgress(u"saved, not verified: no answer in %1 s"_s.arg(
            m_engines.session.times().readBackWait / 1000));
        writeUnverified();
        m_form.notices.message(u"The module did not answer the read-back after Save, so the new "
                               u"settings could not be verified; click \"Read Config\" to see them."_s,
                               kWarning);
    });
    connect(&m_engines.reader, &ReaderLink::linkClosed, this, &ConfigView::tcpLinkLost);
    connect(&m_engines.reader, &ReaderLink::linkFailed, this, &ConfigView::tcpLinkLost);
}

void ConfigView::showProgress(const QString& text) {
    m_form.controls.label(control::WriteProgress).setText(text);
}

void ConfigView::peizhiClicked() {
    m_engines.write.chooseFirstStep(m_form.controls.check(control::CheckIDC).checkState() !=
                                    Qt::Unchecked);
    m_form.session().leaveReaderLink();
    if (m_form.controls.button(control::peizhi).text() == kConnect)
        prepareLink();
    else
        startSequence();
}

void ConfigView::prepareLink() {
    Controls& c = m_form.controls;
    if (m_form.session().transport == Transport::Tcp) {
        const std::optional<QString> ip = chosenIp(c);
        if (!ip)
            return m_form.notices.message(kNoDeviceText, kWarning);
        m_tcpLinkUp = false;
        return m_engines.channel.connectTcp(*ip);
    }
    m_engines.channel.prepareUdp();
    c.button(control::peizhi).setText(kConfig);
    c.button(control::Command9).setEnabled(true);
}

void ConfigView::startSequence() {
    Controls& c = m_form.controls;
    c.combo(control::BaudRate2)
        .setCurrentIndex(c.combo(control::KANUM).currentIndex() == 0 ? kBaud1200Entry
                                                                      : kBaud9600Entry);
    // A bad input is refused by the write itself, before anything is shown.
    if (!m_engines.write.checkInputs() && !confirmWrite())
        return;
    c.statusBox(control::txtReceive).setText(QString());
    showProgress(QString());
    m_writtenRow = c.list(control::ListIP).currentRow();
    m_engines.write.start();
}

WritePlan ConfigView::writePlan() {
    Controls& c = m_form.controls;
    WritePlan plan;
    plan.items = sequenceItems(m_engines.write.withIdConfig());
    plan.inputs = readConfigInputs(c);
    if (const std::optional<QString> mac = chosenMacText(c))
        plan.lastRecord = m_engines.read.lastRecord(*mac);
    if (!c.text(control::PeerIp[0]).isEnabled())
        plan.greyed.push_back(ConfigItem::PeerIp);
    plan.pc = pcNetwork(m_form.state.localIpParts);
    return plan;
}

bool ConfigView::confirmWrite() {
    const WritePreview preview = previewWrite(writePlan());
    const QString text = u"These settings go to the module, then Save:\n\n%1\nWrite them?"_s.arg(
        QString::fromStdString(previewText(preview)));
    return m_form.notices.confirm(text, u"CONFIG"_s);
}

void ConfigView::stepSent(int number, int count, ConfigItem item, int tryNumber) {
    const QString step = u"item %1 of %2: %3"_s.arg(number).arg(count).arg(nameOf(item));
    showProgress(tryNumber == 1 ? step : u"%1, try %2"_s.arg(step).arg(tryNumber));
}

void ConfigView::stepAcknowledged(const QString& statusText) {
    m_form.controls.statusBox(control::txtReceive).setText(statusText);
}

void ConfigView::writeUnverified() {
    markSettingsUnknown(m_form.controls, m_writtenRow, true);
}

void ConfigView::writeVerified() {
    Controls& c = m_form.controls;
    markSettingsUnknown(c, m_writtenRow, false);
    const std::optional<QString> mac = chosenMacText(c);
    const std::optional<ConfigBlock> record = mac ? m_engines.read.lastRecord(*mac) : std::nullopt;
    if (!record)
        return;
    c.label(control::message).setText(QString::fromStdString(configDisplayText(*record)));
    // A module that took a new local IP is listed at it from now on.
    if (QListWidgetItem* row = c.list(control::ListIP).item(m_writtenRow))
        row->setText(QString::fromStdString(dottedAddress(record->localIp)));
}

void ConfigView::writeStopped(const WriteStop& why) {
    // Nothing reached the module when the write stopped before its first item.
    const bool beforeAnything = why.cause == WriteStop::Cause::BadInput ||
                                why.cause == WriteStop::Cause::BadTarget ||
                                why.cause == WriteStop::Cause::NoRecord ||
                                why.cause == WriteStop::Cause::WrongModule ||
                                m_engines.write.written().empty();
    if (!beforeAnything)
        writeUnverified();
    if (why.cause == WriteStop::Cause::NotSent && why.send == SendStatus::NotConnected)
        m_form.controls.button(control::peizhi).setText(kConnect); // no dead end: connect anew
    if (why.cause == WriteStop::Cause::Refused)
        showProgress(u"refused: %1, not saved"_s.arg(nameOf(why.refused)));
    if (why.cause == WriteStop::Cause::Unanswered) {
        showProgress(u"%1: no acknowledgement after %2 tries"_s.arg(nameOf(why.refused))
                         .arg(why.tries));
        return noAnswer();
    }
    m_form.notices.message(stopText(why), kWarning);
}

void ConfigView::readConfigClicked() {
    Controls& c = m_form.controls;
    c.frame(control::Frame1).setTitle(u"Message"_s);
    c.label(control::message).setText(QString());
    if (!m_engines.read.readConfig())
        m_form.notices.message(u"IP has been modified or not connected，Please new operation！"_s,
                               u"Warning"_s);
}

void ConfigView::recordArrived(const ConfigBlock& block) {
    markSettingsUnknown(m_form.controls, m_form.controls.list(control::ListIP).currentRow(), false);
    m_form.controls.label(control::message).setText(m_engines.read.configText());
    fillDeviceSetting(m_form.controls, deviceSettingFromRecord(block));
}

void ConfigView::recordTooShort(const QString& text) {
    m_form.controls.label(control::message).setText(text);
}

void ConfigView::noAnswer() {
    m_form.controls.button(control::peizhi).setText(kConnect);
    m_form.notices.message(u"通信错误！"_s, u"提示"_s);
}

void ConfigView::readBackDiffers(const std::vector<ReadBackDifference>& differences) {
    QStringList lines;
    for (const ReadBackDifference& difference : differences)
        lines << QString::fromStdString(describeDifference(difference));
    showProgress(u"saved, but the read-back differs"_s);
    writeUnverified();
    m_form.notices.message(
        u"The module saved settings other than those written:\n%1"_s.arg(lines.join(u'\n')),
        kWarning);
}

// The TCP link "Connect" opened went: "CONFIG" would lead nowhere.
void ConfigView::tcpLinkLost() {
    if (!std::exchange(m_tcpLinkUp, false))
        return;
    m_form.controls.button(control::peizhi).setText(kConnect);
    showProgress(u"the connection to the module was lost; click \"Connect\""_s);
}

} // namespace rmt
