#include "app/log_windows.h"

#include "app/window_texts.h"

#include <QDateTime>
#include <QLabel>
#include <utility>

namespace rmt {

using namespace Qt::StringLiterals;

namespace {

// The log windows' buttons and inputs, by name, with their tooltips.
constexpr std::pair<QStringView, const char*> kTips[] = {
    {u"TrafficPause",
     QT_TRANSLATE_NOOP("WindowText", "Hold the view still; the log goes on recording")},
    {u"TrafficClear", QT_TRANSLATE_NOOP("WindowText", "Empty the traffic log")},
    {u"TrafficFilter",
     QT_TRANSLATE_NOOP("WindowText", "Show only the frames to or from this address")},
    {u"TrafficCopy",
     QT_TRANSLATE_NOOP("WindowText", "Copy the selected frames, or all shown, as text")},
    {u"TrafficSaveText", QT_TRANSLATE_NOOP("WindowText", "Save the shown frames as a text file")},
    {u"TrafficSavePcapng",
     QT_TRANSLATE_NOOP("WindowText", "Save the shown frames as a capture file")},
    {u"CardCopy", QT_TRANSLATE_NOOP("WindowText", "Copy the selected cards, or all, as text")},
    {u"CardExportCsv", QT_TRANSLATE_NOOP("WindowText", "Save the cards as a CSV file")},
    {u"CardClear", QT_TRANSLATE_NOOP("WindowText", "Empty the card log")},
};

void giveTips(QWidget& window) {
    for (const auto& [name, tip] : kTips)
        if (auto* control = window.findChild<QWidget*>(name.toString()))
            control->setToolTip(shown(tip));
}

} // namespace

template <class Window> void LogWindows::pair(QAction& action, Window& window) {
    connect(&action, &QAction::toggled, &window, [&window](bool on) { window.setVisible(on); });
    connect(&window, &Window::closed, &action, [&action] { action.setChecked(false); });
}

LogWindows::LogWindows(QMainWindow& window, const Form1Menu& menu, TrafficTap& tap,
                       Engines& engines)
    : m_trafficWindow(m_traffic, &window), m_cardWindow(m_cards, &window),
      m_trafficAction(menu.TrafficLogAction), m_cardAction(menu.CardLogAction) {
    m_traffic.listen(tap);
    giveTips(m_trafficWindow);
    giveTips(m_cardWindow);
    // The count of the last minute is heard as it reads, its text its name.
    if (auto* recent = m_cardWindow.findChild<QLabel*>(u"CardRecent"_s)) {
        recent->setAccessibleName(QString());
        recent->setAccessibleDescription(WindowText::tr("Cards in the last minute"));
    }
    pair(*m_trafficAction, m_trafficWindow);
    pair(*m_cardAction, m_cardWindow);

    ReaderLink& reader = engines.reader;
    TcpLink& link = engines.winsock1();
    // The reader and its ID as they are when the card comes: the link holds
    // them, whatever order the window's boxes and the replies come in.
    connect(&reader, &ReaderLink::cardRead, this, [this, &link, &reader](const QString& number) {
        m_cards.add(QDateTime::currentMSecsSinceEpoch(), link.remoteHost(), reader.deviceId(),
                    number);
    });
}

void LogWindows::hideAll() {
    m_trafficWindow.hide();
    m_cardWindow.hide();
}

} // namespace rmt
