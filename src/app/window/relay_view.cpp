#include "app/window/relay_view.h"

#include "app/widgets/window_texts.h"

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
    kOperationError,
    kOperationError,
    kOperationError,
    kOperationError,
    kOperationError,
    kOperationError,
    kOperationError,
    kOperationError,
    kPortError,
    kPortError,
    kPortError,
    kPortError,
    kPortError,
    kPortError,
    kPortError,
    kPortError,
    kPortError,
    kOperationError,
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

// The lamp colour of each relay state. The engine reports a relay unknown
// only when the reader link went; before any report the layout shows it white.
LampState relayLamp(RelayState state) {
    switch (state) {
    case RelayState::Open:
        return LampState::Red;
    case RelayState::Closed:
        return LampState::Grey;
    case RelayState::NoValidAnswer:
        return LampState::Yellow;
    case RelayState::Unknown:
        return LampState::LightGrey;
    }
    return LampState::White;
}
// The bars: all opened lights red, all closed grey; neutral is black.
LampState allOpenedLamp(BarState state) {
    return state == BarState::Lit ? LampState::Red : LampState::Black;
}
LampState allClosedLamp(BarState state) {
    return state == BarState::Lit ? LampState::Grey : LampState::Black;
}

} // namespace

RelayView::RelayView(FormContext& form) : m_form(form) {
    Engines& engines = form.engines;
    connect(&engines, &Engines::relayBarsReset, this, [this] {
        lampOf(m_form.controls, 9).setState(allOpenedLamp(BarState::Neutral));
        lampOf(m_form.controls, 10).setState(allClosedLamp(BarState::Neutral));
    });
    connect(&engines, &Engines::relayCommandSent, this, [this](int countdown) {
        m_form.controls.Label12->setText(QString::number(countdown));
    });
    connect(&engines, &Engines::relaysChanged, this, &RelayView::showChange);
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
    if (!m_form.engines.pressRelayButton(procedure))
        m_form.notices.message(shown(kFailures[procedure - 1]), WindowText::tr("提示"));
}

void RelayView::showChange(const RelayPanelChange& change) {
    Form1Controls& c = m_form.controls;
    const QString unknown = unknownSince(); // one time for all eight
    for (int relay = 1; relay <= 8; ++relay) {
        const std::optional<RelayState> state = change.relays[std::size_t(relay - 1)];
        if (!state)
            continue;
        // Without a valid answer, or unknown, the caption keeps the last
        // known position: the next click goes from it.
        if (*state == RelayState::Open || *state == RelayState::Closed)
            setCaption(relayButton(c, relay),
                       *state == RelayState::Open ? kOpenCaption : kClosedCaption);
        Lamp& lamp = lampOf(c, relay);
        lamp.setState(relayLamp(*state));
        lamp.setToolTip(*state == RelayState::Unknown ? unknown : QString());
    }
    auto showBar = [&c](int lamp, const std::optional<BarState>& state, auto colourOf) {
        if (!state)
            return;
        lampOf(c, lamp).setState(colourOf(*state));
        lampOf(c, lamp).setToolTip(QString());
    };
    showBar(9, change.allOpened, allOpenedLamp);
    showBar(10, change.allClosed, allClosedLamp);
}

QString RelayView::unknownSince() {
    return WindowText::tr("state unknown since %1: the reader link went")
        .arg(QTime::currentTime().toString(u"hh:mm:ss"_s));
}

} // namespace rmt
