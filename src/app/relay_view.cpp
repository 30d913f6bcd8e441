#include "app/relay_view.h"

namespace rmt {

using namespace Qt::StringLiterals;

namespace {

struct RelayButton {
    QString name;
    int procedure; // Bn
    QString failure;
};

const QString kOperationError = u"操作出现错误，请从新操作！"_s;
const QString kPortError = u"串口没有打开或者失效1，请从新选择！"_s;

const std::array<RelayButton, 19> kButtons{{
    {u"C1"_s, 1, kOperationError},
    {u"C2"_s, 2, kOperationError},
    {u"C3"_s, 3, kOperationError},
    {u"C4"_s, 4, kOperationError},
    {u"C5"_s, 5, kOperationError},
    {u"C6"_s, 6, kOperationError},
    {u"C7"_s, 7, kOperationError},
    {u"C8"_s, 8, kOperationError},
    {u"R1"_s, 9, kPortError},
    {u"R2"_s, 10, kPortError},
    {u"R3"_s, 11, kPortError},
    {u"R4"_s, 12, kPortError},
    {u"R5"_s, 13, kPortError},
    {u"R6"_s, 14, kPortError},
    {u"R7"_s, 15, kPortError},
    {u"R8"_s, 16, kPortError},
    {u"Con"_s, 17, kPortError},
    {u"Coff"_s, 18, kOperationError},
    {u"Cread"_s, 19, u"操作失败，请从新操作"_s},
}};

QString relayButtonName(int relay) {
    return u"C%1"_s.arg(relay);
}
QString lampName(int lamp) {
    return u"LED%1"_s.arg(lamp);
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
    connect(&relays, &RelayCommands::barsReset, this, [this] {
        m_form.controls.lamp(lampName(9)).setColor(Lamp::black());
        m_form.controls.lamp(lampName(10)).setColor(Lamp::black());
    });
    connect(&relays, &RelayCommands::commandSent, this, [this](int countdown) {
        m_form.controls.label(u"Label12"_s).setText(QString::number(countdown));
    });
    connect(&relays, &RelayCommands::panelChanged, this, &RelayView::showChange);
}

QStringList RelayView::buttonNames() {
    QStringList names;
    for (const RelayButton& button : kButtons)
        names << button.name;
    return names;
}

std::array<std::string, 8> RelayView::captions(Controls& controls) {
    std::array<std::string, 8> captions;
    for (int relay = 1; relay <= 8; ++relay)
        captions[relay - 1] = controls.button(relayButtonName(relay)).text().toStdString();
    return captions;
}

void RelayView::buttonClicked(const QString& buttonName) {
    for (const RelayButton& button : kButtons) {
        if (button.name != buttonName)
            continue;
        m_form.engines.relays.setReplyCountdown(RelayCommands::kCountdownStart);
        if (!m_form.engines.relays.runProcedure(button.procedure))
            m_form.notices.message(button.failure, u"提示"_s);
        return;
    }
}

void RelayView::showChange(const RelayPanelChange& change) {
    Controls& c = m_form.controls;
    for (int relay = 1; relay <= 8; ++relay)
        if (const auto& caption = change.captions[relay - 1])
            c.button(relayButtonName(relay)).setText(QString::fromStdString(*caption));
    for (int lamp = 1; lamp <= 10; ++lamp)
        if (const auto& colour = change.lamps[lamp - 1])
            c.lamp(lampName(lamp)).setColor(lampColour(*colour));
}

} // namespace rmt
