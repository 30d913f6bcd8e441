#include "app/relay_view.h"

#include "app/window_texts.h"

#include <QTime>
#include <algorithm>

namespace rmt {

using namespace Qt::StringLiterals;

namespace {

const char kOperationError[] = QT_TRANSLATE_NOOP("WindowText", "操作出现错误，请从新操作！");
const char kPortError[] = QT_TRANSLATE_NOOP("WindowText", "串口没有打开或者失效1，请从新选择！");

// What a refused B1..B19 says: the switches C1..C8, the reads R1..R8, Con,
// Coff and Cread.
const std::array<const char*, 19> kFailures{
    kOperationError, kOperationError, kOperationError, kOperationError, kOperationError,
    kOperationError, kOperationError, kOperationError, kPortError,      kPortError,
    kPortError,      kPortError,      kPortError,      kPortError,      kPortError,
    kPortError,      kPortError,      kOperationError,
    QT_TRANSLATE_NOOP("WindowText", "操作失败，请从新操作"),
};

// A switch's caption shows its relay's state (the relay engine keeps it): a
// closed relay's button opens it, an open relay's button closes it.
constexpr const char* kClosedCaption = QT_TRANSLATE_NOOP("WindowText", "打开");
constexpr const char* kOpenCaption = QT_TRANSLATE_NOOP("WindowText", "关闭");

QPushButton& relayButton(Form1Controls& c, int relay) {
    return *c.RelaySwitches[relay - 1];
}
Lamp& lampOf(Form1Controls& c, int lamp) {
    return *c.RelayLamps[lamp - 1];
}

LampState lampState(LampColour colour) {
    switch (colour) {
    case LampColour::White:
        return LampState::White;
    case LampColour::Red:
        return LampState::Red;
    case LampColour::Grey:
        return LampState::Grey;
    case LampColour::Yellow:
        return LampState::Yellow;
    case LampColour::Black:
        return LampState::Black;
    }
    return LampState::White;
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
        lampOf(m_form.controls, 9).setState(LampState::Black);
        lampOf(m_form.controls, 10).setState(LampState::Black);
    });
    connect(&relays, &RelayCommands::commandSent, this, [this](int countdown) {
        m_form.controls.Label12->setText(QString::number(countdown));
    });
    connect(&relays, &RelayCommands::panelChanged, this, &RelayView::showChange);
}

std::array<QPushButton*, 19> RelayView::buttons(Form1Controls& c) {
    std::array<QPushButton*, 19> all{};
    std::copy(c.RelaySwitches.begin(), c.RelaySwitches.end(), all.begin());
    std::copy(c.RelayReads.begin(), c.RelayReads.end(), all.begin() + 8);
    all[16] = c.Con;
    all[17] = c.Coff;
    all[18] = c.Cread;
    return all;
}

void RelayView::buttonClicked(int procedure) {
    m_form.engines.relays.setReplyCountdown(RelayCommands::kCountdownStart);
    if (!m_form.engines.relays.runProcedure(procedure))
        m_form.notices.message(shown(kFailures[procedure - 1]), WindowText::tr("提示"));
}

void RelayView::showChange(const RelayPanelChange& change) {
    Form1Controls& c = m_form.controls;
    for (int relay = 1; relay <= 8; ++relay)
        if (const auto& open = change.open[std::size_t(relay - 1)])
            setCaption(relayButton(c, relay), *open ? kOpenCaption : kClosedCaption);
    for (int lamp = 1; lamp <= 10; ++lamp)
        if (const auto& colour = change.lamps[lamp - 1]) {
            lampOf(c, lamp).setState(lampState(*colour));
            lampOf(c, lamp).setToolTip(QString());
        }
}

void RelayView::linkGone(const QString& at) {
    for (int relay = 1; relay <= 8; ++relay) {
        Lamp& lamp = lampOf(m_form.controls, relay);
        lamp.setState(LampState::LightGrey);
        lamp.setToolTip(WindowText::tr("state unknown since %1: the reader link went").arg(at));
    }
}

} // namespace rmt
