#include "app/logs/log_windows.h"

#include <QDateTime>

namespace rmt {

void LogWindows::pair(QAction& action, LogWindow& window) {
    connect(&action, &QAction::toggled, &window, [&window](bool on) { window.setVisible(on); });
    connect(&window, &LogWindow::closed, &action, [&action] { action.setChecked(false); });
}

LogWindows::LogWindows(QMainWindow& window, const Form1Menu& menu, TrafficTap& tap,
                       Engines& engines, Notices& notices)
    : m_trafficWindow(m_traffic, notices, &window), m_cardWindow(m_cards, notices, &window),
      m_trafficAction(menu.TrafficLogAction), m_cardAction(menu.CardLogAction) {
    m_traffic.listen(tap);
    pair(*m_trafficAction, m_trafficWindow);
    pair(*m_cardAction, m_cardWindow);

    // The reader and its ID as they are when the card comes: the link holds
    // them, whatever order the window's boxes and the replies come in.
    connect(&engines, &Engines::cardRead, this, [this, &engines](const QString& number) {
        m_cards.add(QDateTime::currentMSecsSinceEpoch(), engines.tcpPeer(),
                    engines.readerDeviceId(), number);
    });
}

void LogWindows::hideAll() {
    m_trafficWindow.hide();
    m_cardWindow.hide();
}

} // namespace rmt
