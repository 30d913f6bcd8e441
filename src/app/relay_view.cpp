#include "app/relay_view.h"

#include "app/control_names.h"
#include "app/window_texts.h"

#include <QTime>

namespace rmt {

using namespace Qt::StringLiterals;

namespace {

struct RelayButton {
    QStringView name;
    int procedure; // Bn
    const char* failure;
};

const char kOperationError[] = QT_TRANSLATE_NOOP("WindowText", "操作出现错误，请从新操作！");
const char kPortError[] = QT_TRANSLATE_NOOP("WindowText", "串口没有打开或者失效1，请从新选择！");

const std::array<RelayButton, 19> kButtons{{
    {control::RelaySwitches[0], 1, kOperationError},
    {control::RelaySwitches[1], 2, kOperationError},
    {control::RelaySwitches[2], 3, kOperationError},
    {control::RelaySwitches[3], 4, kOperationError},
    {control::RelaySwitches[4], 5, kOperationError},
    {control::RelaySwitches[5], 6, kOperationError},
    {control::RelaySwitches[6], 7, kOperationError},
    {control::RelaySwitches[7], 8, kOperationError},
    {control::RelayReads[0], 9, kPortError},
    {control::RelayReads[1], 10, kPortError},
    {control::RelayReads[2], 11, kPortError},
    {control::RelayReads[3], 12, kPortError},
    {control::RelayReads[4], 13, kPortError},
    {control::RelayReads[5], 14, kPortError},
    {control::RelayReads[6], 15, kPortError},
    {control::RelayReads[7], 16, kPortError},
    {control::Con, 17, kPortError},
    {control::Coff, 18, kOperationError},
    {control::Cread, 19, QT_TRANSLATE_NOOP("WindowText", "操作失败，请从新操作")},
}};

// A switch's caption shows its relay's state (the relay engine keeps it): a
// closed relay's button opens it, an open relay's button closes it.
constexpr const char* kClosedCaption = QT_TRANSLATE_NOOP("WindowText", "打开");
constexpr const char* kOpenCaption = QT_TRANSLATE_NOOP("WindowText", "关闭");

QStringView relayButtonName(int relay) {
    return control::RelaySwitches[relay - 1];
}
QStringView lampName(int lamp) {
    return control::RelayLamps[lamp - 1];
}

QColor lampColour(LampColour colour) {
    switch (colour) {
    case LampColour::White:
        return Lamp::white();
    case LampColour::Red:
        return Lamp::red();
    case LampColour::Grey:
        return Lamp::grey();
    case LampColour::Yellow:
        return Lamp::yellow();
    case LampColour::Black:
        return Lamp::black();
    }
    return Lamp::white();
}

} // namespace

RelayView::RelayView(FormContext& form) : m_form(form) {
    RelayCommands& relays = form.engines.relays;
    connect(&form.engines.reader, &ReaderLink::stateChanged, this,
            [this](const ReaderLinkState& state) {
                if (state.phase == ReaderLinkState::Phase::Lost)
                    linkGone(QTime::currentTime().toString(u"hh:mm:ss"_s));
            });
    connect(&relays, &RelayCommands::barsReset, this, [this] {
        m_form.controls.lamp(lampName(9)).setColor(Lamp::black());
        m_form.controls.lamp(lampName(10)).setColor(Lamp::black());
    });
    connect(&relays, &RelayCommands::commandSent, this, [this](int countdown) {
        m_form.controls.label(control::Label12).setText(QString::number(countdown));
    });
    connect(&relays, &RelayCommands::panelChanged, this, &RelayView::showChange);
}

QStringList RelayView::buttonNames() {
    QStringList names;
    for (const RelayButton& button : kButtons)
        names << button.name.toString();
    return names;
}

void RelayView::buttonClicked(const QString& buttonName) {
    for (const RelayButton& button : kButtons) {
        if (button.name != buttonName)
            continue;
        m_form.engines.relays.setReplyCountdown(RelayCommands::kCountdownStart);
        if (!m_form.engines.relays.runProcedure(button.procedure))
            m_form.notices.message(shown(button.failure), WindowText::tr("提示"));
        return;
    }
}

void RelayView::showChange(const RelayPanelChange& change) {
    Controls& c = m_form.controls;
    for (int relay = 1; relay <= 8; ++relay)
        if (const auto& open = change.open[std::size_t(relay - 1)])
            setCaption(c.button(relayButtonName(relay)), *open ? kOpenCaption : kClosedCaption);
    for (int lamp = 1; lamp <= 10; ++lamp)
        if (const auto& colour = change.lamps[lamp - 1]) {
            c.lamp(lampName(lamp)).setColor(lampColour(*colour));
            c.lamp(lampName(lamp)).setToolTip(QString());
        }
}

void RelayView::linkGone(const QString& at) {
    for (int relay = 1; relay <= 8; ++relay) {
        Lamp& lamp = m_form.controls.lamp(lampName(relay));
        lamp.setColor(Lamp::unknown());
        lamp.setToolTip(WindowText::tr("state unknown since %1: the reader link went").arg(at));
    }
}

} // namespace rmt
