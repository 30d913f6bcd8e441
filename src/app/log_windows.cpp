#include "app/log_windows.h"

#include "app/control_names.h"

#include <QDateTime>

namespace rmt {

namespace {

QAction* menuAction(QMainWindow& window, QStringView name) {
    auto* action = window.findChild<QAction*>(name.toString());
    if (!action)
        qFatal("no menu item named %s", qPrintable(name.toString()));
    return action;
}

} // namespace

template <class Window> void LogWindows::pair(QAction& action, Window& window) {
    connect(&action, &QAction::toggled, &window, [&window](bool on) { window.setVisible(on); });
    connect(&window, &Window::closed, &action, [&action] { action.setChecked(false); });
}

LogWindows::LogWindows(QMainWindow& window, TrafficTap& tap, Engines& engines)
    : m_trafficWindow(m_traffic, &window), m_cardWindow(m_cards, &window),
      m_trafficAction(menuAction(window, control::TrafficLogAction)),
      m_cardAction(menuAction(window, control::CardLogAction)) {
    m_traffic.listen(tap);
    pair(*m_trafficAction, m_trafficWindow);
    pair(*m_cardAction, m_cardWindow);

    ReaderLink& reader = engines.reader;
    TcpLink& link = engines.winsock1();
    connect(&reader, &ReaderLink::linkUp, this, [this] { m_deviceId.clear(); });
    connect(&reader, &ReaderLink::deviceIdRead, this,
            [this](const QString& id) { m_deviceId = id; });
    connect(&reader, &ReaderLink::cardRead, this, [this, &link](const QString& number) {
        m_cards.add(QDateTime::currentMSecsSinceEpoch(), link.remoteHost(), m_deviceId, number);
    });
}

void LogWindows::hideAll() {
    m_trafficWindow.hide();
    m_cardWindow.hide();
}

} // namespace rmt
