#include "app/config_view.h"

#include "app/control_names.h"

#include "app/config_inputs.h"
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
    connect(&m_engines.channel, &ConfigChannel::connectionReady, this,
            [this] { m_form.controls.button(control::peizhi).setText(kConfig); });
    connect(&m_engines.channel, &ConfigChannel::connectTimedOut, this, [this] {
        m_form.notices.message(u"IP does not exist, please new connection！"_s, u"notes"_s);
    });
    connect(&m_engines.write, &ConfigWrite::stepAcknowledged, this, &ConfigView::stepAcknowledged);
    connect(&m_engines.write, &ConfigWrite::stopped, this, &ConfigView::writeStopped);
    connect(&m_engines.read, &ConfigRead::recordArrived, this, &ConfigView::recordArrived);
    connect(&m_engines.read, &ConfigRead::recordTooShort, this, &ConfigView::recordTooShort);
    connect(&m_engines.read, &ConfigRead::noAnswer, this, &ConfigView::noAnswer);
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
    m_engines.write.start();
}

void ConfigView::stepAcknowledged(const QString& statusText) {
    m_form.controls.statusBox(control::txtReceive).setText(statusText);
}

void ConfigView::writeStopped(const WriteStop& why) {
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

void ConfigView::recordArrived() {
    m_form.controls.label(control::message).setText(m_engines.read.configText());
}

void ConfigView::recordTooShort(const QString& text) {
    m_form.controls.label(control::message).setText(text);
}

void ConfigView::noAnswer() {
    m_form.controls.button(control::peizhi).setText(kConnect);
    m_form.notices.message(u"通信错误！"_s, u"提示"_s);
}

} // namespace rmt
