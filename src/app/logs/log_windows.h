// The traffic log and the card log of a window: the logs record from the
// start, their windows open and close from the View menu, beside the main
// window, whose size they leave alone.
#pragma once

#include "app/logs/card_log_window.h"
#include "app/widgets/form1_controls.h"
#include "app/logs/traffic_log_window.h"
#include "log/card_log.h"
#include "log/traffic_ring.h"
#include "net/traffic.h"
#include "engines/engines.h"

#include <QAction>
#include <QMainWindow>

namespace rmt {

class LogWindows : public QObject {
    Q_OBJECT
public:
    // The windows stand beside `window`; its View menu's items open them.
    LogWindows(QMainWindow& window, const Form1Menu& menu, TrafficTap& tap, Engines& engines,
               Notices& notices);

    TrafficRing& traffic() { return m_traffic; }
    CardLog& cards() { return m_cards; }
    TrafficLogWindow& trafficWindow() { return m_trafficWindow; }
    CardLogWindow& cardWindow() { return m_cardWindow; }
    QAction& trafficAction() { return *m_trafficAction; }
    QAction& cardAction() { return *m_cardAction; }

    void hideAll();

private:
    // The item checks while its window is shown; closing the window clears it.
    static void pair(QAction& action, LogWindow& window);

    TrafficRing m_traffic;
    CardLog m_cards;
    TrafficLogWindow m_trafficWindow;
    CardLogWindow m_cardWindow;
    QAction* m_trafficAction;
    QAction* m_cardAction;
};

} // namespace rmt
