#include "app/window/config_view.h"

#include "app/window/config_form.h"
#include "app/window/config_inputs.h"
#include "app/widgets/control_names.h"
#include "app/window/listed_modules.h"
#include "app/window/row_marks.h"
#include "app/widgets/window_texts.h"
#include "config/codec.h"
#include "engines/stop_words.h"
#include "protocol/baud_rates.h"
#include "site/records.h"

#include <QTime>

namespace rmt {

using namespace Qt::StringLiterals;

namespace {

const char kConnect[] = QT_TRANSLATE_NOOP("WindowText", "Connect");
const char kConfig[] = QT_TRANSLATE_NOOP("WindowText", "CONFIG");
const char kWarning[] = QT_TRANSLATE_NOOP("WindowText", "warning");

QString faultText(const InputFault& fault) {
    return QString::fromStdString(describeFault(fault));
}

QString nameOf(ConfigItem item) {
    return QString::fromStdString(itemName(item));
}

// The box that words why a write stopped, in the window's language.
QString stopText(const WriteStop& why) {
    const StopWords words = stopWords(why);
    if (!words.box)
        return words.boxValues.value(0);
    QString text = WindowText::tr(words.box);
    for (const QString& value : words.boxValues)
        text = text.arg(value);
    return text;
}

} // namespace

ConfigView::ConfigView(FormContext& form) : m_form(form), m_engines(form.engines) {
    connect(&m_engines, &Engines::moduleLinkReady, this, [this] {
        m_tcpLinkUp = true;
        setCaption(*m_form.controls.peizhi, kConfig);
    });
    connect(&m_engines, &Engines::moduleConnectTimedOut, this, [this] {
        m_form.notices.message(WindowText::tr("IP does not exist, please new connection！"),
                               WindowText::tr("notes"));
    });
    connect(&m_engines, &Engines::writeStepSent, this, &ConfigView::stepSent);
    connect(&m_engines, &Engines::writeStepAcknowledged, this, &ConfigView::stepAcknowledged);
    connect(&m_engines, &Engines::writeSaved, this,
            [this] { showProgress(WindowText::tr("saved; reading the settings back...")); });
    connect(&m_engines, &Engines::writeCheckingModule, this,
            [this] { showProgress(WindowText::tr("reading the module's settings first...")); });
    connect(&m_engines, &Engines::writeItemRefused, this, [this](ConfigItem item) {
        showProgress(
            WindowText::tr("refused: %1; waiting for the module to take it").arg(nameOf(item)));
    });
    connect(&m_engines, &Engines::writeRestarting, this, [this](ConfigItem item, int tries) {
        showProgress(
            WindowText::tr("no answer to %1 after %2 tries; the module may have restarted: writing "
                           "again from the first item")
                .arg(nameOf(item))
                .arg(tries));
    });
    // The box says what went wrong at once; the line then says whether the
    // module saved after all.
    connect(&m_engines, &Engines::writeSaveUnanswered, this, [this](int tries) {
        showProgress(WindowText::tr(
                         "no acknowledgement of Save after %1 tries; reading the settings back...")
                         .arg(tries));
        noAnswer();
    });
    connect(&m_engines, &Engines::saveFailed, this, [this](bool recordRead) {
        showProgress(recordRead
                         ? WindowText::tr("not saved: the module holds other settings")
                         : WindowText::tr("not saved: no answer to Save or to the read-back"));
        writeUnverified();
    });
    connect(&m_engines, &Engines::writeStopped, this, &ConfigView::writeStopped);
    connect(&m_engines, &Engines::recordArrived, this, &ConfigView::recordArrived);
    connect(&m_engines, &Engines::recordTooShort, this, &ConfigView::recordTooShort);
    connect(&m_engines, &Engines::recordUnanswered, this, &ConfigView::noAnswer);
    connect(&m_engines, &Engines::readBackUnanswered, this, [this] {
        showProgress(WindowText::tr("saved, not verified: no answer in %1 s")
                         .arg(m_engines.settings().times.readBackWait / 1000));
        writeUnverified();
        m_form.notices.message(
            WindowText::tr("The module did not answer the read-back after Save, so the new "
                           "settings could not be verified; click \"Read Config\" to see them."),
            shown(kWarning));
    });
    connect(&m_engines, &Engines::readerLinkClosed, this, &ConfigView::tcpLinkLost);
    connect(&m_engines, &Engines::readerLinkFailed, this, &ConfigView::tcpLinkLost);
}

// The label beside "configuration status" is narrow: the status line shows
// the whole line, the verdict of a write too.
void ConfigView::showProgress(const QString& text) {
    m_form.controls.WriteProgress->setText(text);
    m_form.statusLine.showMessage(text);
}

void ConfigView::peizhiClicked() {
    if (writing())
        return; // a write goes only to the module confirmed, once
    m_engines.leaveReaderLink();
    if (sourceCaption(*m_form.controls.peizhi) == QString::fromUtf8(kConnect))
        prepareLink();
    else
        startSequence();
}

void ConfigView::prepareLink() {
    Form1Controls& c = m_form.controls;
    if (m_engines.transport() == Transport::Tcp) {
        const std::optional<QString> ip = chosenIp(c);
        if (!ip)
            return m_form.notices.message(shown(kNoDeviceChosen), shown(kWarning));
        m_tcpLinkUp = false;
        return m_engines.connectModule(*ip);
    }
    m_engines.configureByBroadcast();
    setCaption(*c.peizhi, kConfig);
    c.Command9->setEnabled(true);
}

// Why nothing may go to the chosen module: its MAC answered from two
// addresses. Over TCP too, since the read-back after Save goes by MAC.
QString ConfigView::sharedMacProblem() {
    const std::optional<QString> mac = chosenMacText(m_form.controls);
    return mac ? sharedMacRefusal(listedModules(m_form.controls), *mac) : QString();
}

void ConfigView::startSequence() {
    Form1Controls& c = m_form.controls;
    if (const QString shared = sharedMacProblem(); !shared.isEmpty())
        return m_form.notices.message(WindowText::tr("Nothing was written.\n%1").arg(shared),
                                      shown(kWarning));
    c.BaudRate2->setCurrentIndex(c.KANUM->currentIndex() == 0 ? kBaud1200Entry : kBaud9600Entry);
    // What the preview shows is what goes out: a bad input is refused by the
    // write itself, before anything is shown.
    const ConfirmedWrite write = plannedWrite();
    if (!checkWriteInputs(write.order()) && !confirmWrite(write))
        return;
    c.txtReceive->setText(QString());
    showProgress(QString());
    m_writtenRow = c.ListIP->currentRow();
    m_lock.hold(c);
    // The window's texts follow each step one reply tick after its answer.
    m_write = std::make_unique<ModuleWrite>(m_engines, write, AnswerPace::ReplyTick);
    connect(m_write.get(), &ModuleWrite::readBackDiffers, this, &ConfigView::readBackDiffers);
    connect(m_write.get(), &ModuleWrite::lateAnswer, this, [this](ConfigItem item) {
        showProgress(WindowText::tr("%1: a late answer came at %2; nothing more was sent")
                         .arg(nameOf(item), QTime::currentTime().toString(u"hh:mm:ss"_s)));
    });
    connect(m_write.get(), &ModuleWrite::finished, this, &ConfigView::writeFinished);
    m_write->start();
}

ConfirmedWrite ConfigView::plannedWrite() {
    Form1Controls& c = m_form.controls;
    ConfirmedWrite write;
    write.module = {chosenMacText(c), chosenIp(c).value_or(QString())};
    write.withIdConfig = c.CheckIDC->checkState() != Qt::Unchecked;
    write.form = readConfigInputs(c);
    // The module takes no item for it: the read-back is checked against it.
    if (c.Option1->isChecked() || c.Option2->isChecked())
        write.set.setDhcp(c.Option2->isChecked());
    return write;
}

WritePlan ConfigView::previewPlan(const ConfirmedWrite& write) {
    Form1Controls& c = m_form.controls;
    WritePlan plan;
    plan.items = sequenceItems(write.withIdConfig);
    plan.inputs = *write.form;
    if (write.module.mac)
        plan.lastRecord = m_engines.lastRecord(*write.module.mac);
    if (!c.PeerIp[0]->isEnabled())
        plan.greyed.push_back(ConfigItem::PeerIp);
    plan.pc = pcNetwork(m_form.state.localIpParts);
    return plan;
}

namespace {

// The warning when the new local IP of the write is another listed module's.
QString addressTakenLine(Form1Controls& controls, const std::optional<QString>& mac,
                         const WritePlan& plan) {
    if (!mac ||
        std::find(plan.items.begin(), plan.items.end(), ConfigItem::LocalIp) == plan.items.end())
        return {};
    return addressTakenWarning(listedModules(controls), addressOfParts(plan.inputs.localIp),
                               mac->toStdString());
}

} // namespace

bool ConfigView::confirmWrite(const ConfirmedWrite& write) {
    const WritePlan plan = previewPlan(write);
    const WritePreview preview = previewWrite(plan);
    QString rows = QString::fromStdString(previewText(preview));
    if (const QString taken = addressTakenLine(m_form.controls, write.module.mac, plan);
        !taken.isEmpty())
        rows += taken + u'\n';
    // The module first, so that the one chosen is the one meant.
    const QString module = WindowText::tr("Module: MAC %1, IP %2")
                               .arg(write.module.mac.value_or(u"-"_s),
                                    write.module.address.isEmpty() ? u"-"_s : write.module.address);
    const QString text =
        module + u"\n\n"_s +
        WindowText::tr("These settings go to the module, then Save:\n\n%1\nWrite them?").arg(rows);
    return m_form.notices.confirm(text, shown(kConfig));
}

void ConfigView::stepSent(int number, int count, ConfigItem item, int tryNumber) {
    const QString step =
        WindowText::tr("item %1 of %2: %3").arg(number).arg(count).arg(nameOf(item));
    showProgress(tryNumber == 1 ? step : WindowText::tr("%1, try %2").arg(step).arg(tryNumber));
}

void ConfigView::stepAcknowledged(const QString& statusText) {
    m_form.controls.txtReceive->setText(statusText);
}

void ConfigView::writeUnverified() {
    markSettingsUnknown(m_form.controls, m_writtenRow, true);
}

// The write is over, whatever its end: the inputs are the user's again. Only
// a pass is "verified"; each failure was told as it came.
void ConfigView::writeFinished(const Verdict& verdict) {
    m_lock.release();
    if (!verdict.pass())
        return;
    showProgress(WindowText::tr("verified: the module holds what was written"));
    writeVerified(verdict.readBack);
}

void ConfigView::writeVerified(const std::optional<ConfigBlock>& record) {
    Form1Controls& c = m_form.controls;
    markSettingsUnknown(c, m_writtenRow, false);
    if (!record)
        return;
    c.message->setText(QString::fromStdString(messageLines(*record)));
    listAtReadBack(c, m_writtenRow, *record);
}

void ConfigView::writeStopped(const WriteStop& why) {
    // Nothing reached the module when the write stopped before its first item.
    const bool beforeAnything =
        why.cause == WriteStop::Cause::BadInput || why.cause == WriteStop::Cause::BadTarget ||
        why.cause == WriteStop::Cause::NoRecord || why.cause == WriteStop::Cause::WrongModule ||
        !m_engines.writeSentAnything();
    if (!beforeAnything)
        writeUnverified();
    if (why.cause == WriteStop::Cause::NotSent && why.send == SendStatus::NotConnected)
        setCaption(*m_form.controls.peizhi, kConnect); // no dead end: connect anew
    if (why.cause == WriteStop::Cause::Refused)
        showProgress(WindowText::tr("refused: %1, not saved").arg(nameOf(why.refused)));
    if (why.cause == WriteStop::Cause::Unanswered) {
        showProgress(WindowText::tr("%1: no acknowledgement after %2 tries")
                         .arg(nameOf(why.refused))
                         .arg(why.tries));
        return noAnswer();
    }
    m_form.notices.message(stopText(why), shown(kWarning));
}

void ConfigView::readConfigClicked() {
    if (writing())
        return; // the read-back of the write under way tells what the module holds
    Form1Controls& c = m_form.controls;
    if (const QString shared = sharedMacProblem(); !shared.isEmpty())
        return m_form.notices.message(WindowText::tr("Nothing was read.\n%1").arg(shared),
                                      shown(kWarning));
    c.Frame1->setTitle(WindowText::tr("Message"));
    c.message->setText(QString());
    if (!m_engines.readConfig({chosenMacText(c), chosenIp(c).value_or(QString())}))
        m_form.notices.message(
            WindowText::tr("IP has been modified or not connected，Please new operation！"),
            WindowText::tr("Warning"));
}

void ConfigView::recordArrived(const ConfigBlock& block) {
    markSettingsUnknown(m_form.controls, m_form.controls.ListIP->currentRow(), false);
    m_form.controls.message->setText(QString::fromStdString(messageLines(block)));
    fillDeviceSetting(m_form.controls, deviceSettingFromRecord(block));
}

void ConfigView::recordTooShort(const QString& text) {
    m_form.controls.message->setText(text);
}

void ConfigView::noAnswer() {
    setCaption(*m_form.controls.peizhi, kConnect);
    m_form.notices.message(WindowText::tr("通信错误！"), WindowText::tr("提示"));
}

void ConfigView::readBackDiffers(const std::vector<std::string>& lines) {
    QStringList shownLines;
    for (const std::string& line : lines)
        shownLines << QString::fromStdString(line);
    showProgress(WindowText::tr("saved, but the read-back differs"));
    writeUnverified();
    m_form.notices.message(WindowText::tr("The module saved settings other than those written:\n%1")
                               .arg(shownLines.join(u'\n')),
                           shown(kWarning));
}

// The TCP link "Connect" opened went: "CONFIG" would lead nowhere.
void ConfigView::tcpLinkLost() {
    if (!std::exchange(m_tcpLinkUp, false))
        return;
    setCaption(*m_form.controls.peizhi, kConnect);
    showProgress(WindowText::tr("the connection to the module was lost; click \"Connect\""));
}

} // namespace rmt
