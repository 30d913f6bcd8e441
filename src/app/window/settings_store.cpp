/*
 * Keeps the window's inputs, card type, language choice and log window places in QSettings. Each
 * access goes from a Setting through rowOf() to its key and default. startSettings() comes first
 * in a run, since it may note a refused broadcast address that attach() then reports. attach()
 * also restores the window and installs the event filter that saves it on close. The broadcast
 * address is the exception: it is written when given, not when the window closes.
 */
#include "app/window/settings_store.h"

#include "app/widgets/client_view.h"
#include "app/window/form1.h"
#include "app/widgets/window_texts.h"
#include "protocol/address_text.h"

#include <QAction>
#include <QEvent>
#include <algorithm>
#include <array>
#include <utility>

namespace rmt {

using namespace Qt::StringLiterals;

namespace {

// A null default: a missing key leaves what the window has.
struct SettingRow {
    Setting setting;
    QString key;
    QVariant fallback;
};

// The rows stand in the order of the Setting enumerators, because rowOf() uses the enumerator's
// value as the index: Language is 1 and finds the second row. A new setting needs its row at the
// same position. Changing a key makes the tool lose what was stored under the old one.
const SettingRow kSettings[] = {
    {Setting::BroadcastAddress, u"network/broadcast"_s, {}},
    {Setting::Language, u"window/language"_s, languageKey(Language::Original)},
    {Setting::SweepTypedNetwork, u"sweep/typedNetwork"_s, {}},
    {Setting::SweepNetwork1, u"sweep/network1"_s, {}},
    {Setting::SweepNetwork2, u"sweep/network2"_s, {}},
    {Setting::SweepNetwork3, u"sweep/network3"_s, {}},
    {Setting::SweepLastHost, u"sweep/lastHost"_s, {}},
    {Setting::SweepFirstHost, u"sweep/firstHost"_s, {}},
    {Setting::SweepMsPerHost, u"sweep/msPerHost"_s, {}},
    {Setting::SweepProbesAtOnce, u"sweep/probesAtOnce"_s, {}},
    {Setting::CardType, u"reader/cardType"_s, {}},
    {Setting::TrafficLogOpen, u"logs/traffic/visible"_s, false},
    {Setting::TrafficLogPlace, u"logs/traffic/geometry"_s, {}},
    {Setting::CardLogOpen, u"logs/cards/visible"_s, false},
    {Setting::CardLogPlace, u"logs/cards/geometry"_s, {}},
};

const SettingRow& rowOf(Setting setting) {
    const SettingRow& row = kSettings[static_cast<std::size_t>(setting)];
    // Catches a table out of step with the enum, but only in builds with assertions on.
    Q_ASSERT(row.setting == setting);
    return row;
}

// The text boxes kept as typed: the network of "direct ip", its last host
// box, and the sweep's own inputs.
std::array<std::pair<Setting, QLineEdit*>, 7> sweepTexts(Form1Controls& c) {
    // Both restore() and save() walk this list, so each box is read back from the key it was
    // written to.
    return {{{Setting::SweepNetwork1, c.DirectIp[0]},
             {Setting::SweepNetwork2, c.DirectIp[1]},
             {Setting::SweepNetwork3, c.DirectIp[2]},
             {Setting::SweepLastHost, c.DirectIp[3]},
             {Setting::SweepFirstHost, c.SweepFirstHost},
             {Setting::SweepMsPerHost, c.SweepTime},
             {Setting::SweepProbesAtOnce, c.SweepProbes}}};
}

} // namespace

// A log window's place and whether it was open.
struct LogSettings {
    // The struct stands outside the unnamed namespaces because the header declares it in rmt as a
    // parameter type of restoreLog() and saveLog().
    Setting open, place;
};
constexpr LogSettings kTrafficLog{Setting::TrafficLogOpen, Setting::TrafficLogPlace};
constexpr LogSettings kCardLog{Setting::CardLogOpen, Setting::CardLogPlace};

bool SettingsStore::has(Setting setting) const {
    // Looks at the stored keys only: a setting with a default in the table still counts as absent
    // until it is written.
    return m_settings.contains(rowOf(setting).key);
}

QVariant SettingsStore::value(Setting setting) const {
    const SettingRow& row = rowOf(setting);
    return m_settings.value(row.key, row.fallback);
}

void SettingsStore::setValue(Setting setting, const QVariant& value) {
    m_settings.setValue(rowOf(setting).key, value);
}

namespace {

// The window frame's edges; before a window is first shown they are not
// known, and the main window's stand for them.
QMargins frameEdges(const QWidget& window) {
    const QRect frame = window.frameGeometry();
    const QRect inner = window.geometry();
    // A frame starting at (100, 100) around contents starting at (108, 131) gives a left edge of 8
    // and a top edge of 31.
    const QMargins edges(inner.left() - frame.left(), inner.top() - frame.top(),
                         frame.right() - inner.right(), frame.bottom() - inner.bottom());
    // The recursion climbs parent by parent and ends at known edges or at a window without a
    // parent.
    if (edges.isNull() && window.parentWidget())
        return frameEdges(*window.parentWidget()->window());
    return edges;
}

// A place kept on another screen, or at another scale, may lie partly or
// wholly off the screen the window opens on: it is moved, and made smaller if
// need be, so that the whole window, at the size its layout lets it have, is
// on that screen.
void keepOnScreen(QWidget& window) {
    const QRect area = screenArea(window);
    if (area.isEmpty())
        return;
    const QMargins edges = frameEdges(window);
    // The screen limit is applied last, so it wins over the layout's minimum size when both cannot
    // be met.
    const QSize size =
        window.size().expandedTo(window.minimumSizeHint()).boundedTo(area.size().shrunkBy(edges));
    window.resize(size);
    QRect placed(window.frameGeometry().topLeft(), size.grownBy(edges));
    // QRect::right() is left + width - 1, hence the + 1. On an area from 0 to 1919, a frame 800
    // wide may start from 0 to 1120. The size was limited to the area beforehand, so the upper
    // bound does not fall below the lower one, which std::clamp requires.
    placed.moveLeft(std::clamp(placed.left(), area.left(), area.right() + 1 - placed.width()));
    placed.moveTop(std::clamp(placed.top(), area.top(), area.bottom() + 1 - placed.height()));
    window.move(placed.topLeft());
}

} // namespace

void SettingsStore::restoreLog(const LogSettings& log, QWidget& window, QAction& action) {
    if (has(log.place)) {
        window.restoreGeometry(value(log.place).toByteArray());
        keepOnScreen(window);
    }
    // Checked last, so that whatever the action sets off finds the window already in its place.
    action.setChecked(value(log.open).toBool());
}

void SettingsStore::saveLog(const LogSettings& log, QWidget& window) {
    setValue(log.open, window.isVisible());
    setValue(log.place, window.saveGeometry());
}

QString SettingsStore::broadcastAddress(const QString& given, const QString& fallback) {
    if (!given.isEmpty()) {
        setValue(Setting::BroadcastAddress, given);
        return given;
    }
    if (!has(Setting::BroadcastAddress))
        return fallback;
    const QString kept = value(Setting::BroadcastAddress).toString();
    // The text that ipv4Of() gives back is used, not the stored one. A refused text stays in the
    // settings and is remembered here for attach().
    if (const std::optional<std::string> address = ipv4Of(kept.toStdString()))
        return QString::fromStdString(*address);
    m_refusedBroadcast = kept;
    return fallback;
}

Language SettingsStore::language() const {
    return languageFromKey(value(Setting::Language).toString());
}

void SettingsStore::attach(Form1& window) {
    m_window = &window;
    window.installEventFilter(this);
    restore(window);
    if (m_refusedBroadcast)
        window.context().notices.message(
            WindowText::tr("The broadcast address remembered in %1, \"%2\", is not an IPv4 "
                           "address such as 192.168.0.255; it is not used, and the search goes "
                           "on every adapter.")
                .arg(m_settings.fileName(), *m_refusedBroadcast),
            WindowText::tr("warning"));
}

void SettingsStore::restore(Form1& window) {
    Form1Controls& c = window.controls();
    if (has(Setting::SweepTypedNetwork))
        (value(Setting::SweepTypedNetwork).toBool() ? c.SweepTypedNet : c.SweepOwnNet)
            ->setChecked(true);
    for (const auto& [setting, box] : sweepTexts(c))
        if (has(setting))
            box->setText(value(setting).toString());
    QComboBox& cardType = *c.KANUM;
    // A missing key gives -1, which fails the range test like an index the box no longer has: with
    // three entries, 0 to 2 are taken and 5 leaves the selection alone.
    const int type = has(Setting::CardType) ? value(Setting::CardType).toInt() : -1;
    if (type >= 0 && type < cardType.count())
        cardType.setCurrentIndex(type);

    LogWindows& logs = window.logs();
    restoreLog(kTrafficLog, logs.trafficWindow(), logs.trafficAction());
    restoreLog(kCardLog, logs.cardWindow(), logs.cardAction());
}

void SettingsStore::save(Form1& window) {
    Form1Controls& c = window.controls();
    setValue(Setting::SweepTypedNetwork, c.SweepTypedNet->isChecked());
    for (const auto& [setting, box] : sweepTexts(c))
        setValue(setting, box->text());
    setValue(Setting::CardType, c.KANUM->currentIndex());
    setValue(Setting::Language,
             languageKey(window.menu().LanguageEnglishAction->isChecked() ? Language::English
                                                                          : Language::Original));

    LogWindows& logs = window.logs();
    saveLog(kTrafficLog, logs.trafficWindow());
    saveLog(kCardLog, logs.cardWindow());
    // Writes the values out now instead of leaving it to QSettings to do later.
    m_settings.sync();
}

NetSettings startSettings(const CommandLine& line, SettingsStore* store) {
    NetSettings settings;
    settings.broadcastAddress = line.broadcastAddress;
    // Worked out from the command line alone: a remembered broadcast address does not switch it
    // off.
    settings.everyAdapter = !line.broadcastGiven && !line.demo;
    settings.localAddress = line.localAddress;
    // The demo searches on its own address whatever is remembered.
    if (store && (line.broadcastGiven || !line.demo))
        settings.broadcastAddress = store->broadcastAddress(
            line.broadcastGiven ? line.broadcastAddress : QString(), line.broadcastAddress);
    return settings;
}

bool SettingsStore::eventFilter(QObject* watched, QEvent* event) {
    // The filter sees the close event before the window does, so the log windows are saved as they
    // stand before the window's own close handling. The event is then passed on, and the window
    // still decides whether it closes.
    if (watched == m_window && event->type() == QEvent::Close)
        save(*m_window);
    return QObject::eventFilter(watched, event);
}

} // namespace rmt
