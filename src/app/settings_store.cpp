#include "app/settings_store.h"

#include "app/control_names.h"
#include "app/form1.h"

#include <QAction>
#include <QEvent>

namespace rmt {

using namespace Qt::StringLiterals;

namespace {

const QString kBroadcast = u"network/broadcast"_s;
const QString kLanguage = u"window/language"_s;
const QString kSweepTyped = u"sweep/typedNetwork"_s;
const QString kSweepFirstHost = u"sweep/firstHost"_s;
const QString kSweepTime = u"sweep/msPerHost"_s;
const QString kSweepLastHost = u"sweep/lastHost"_s;
const QString kSweepProbes = u"sweep/probesAtOnce"_s;
constexpr std::size_t kNetworkParts = 3; // the "direct ip" boxes before the last host
const QString kCardType = u"reader/cardType"_s;

QString sweepNetKey(std::size_t part) {
    return u"sweep/network%1"_s.arg(part + 1);
}

// The text boxes kept as typed, under their keys.
QList<std::pair<QString, QStringView>> sweepTexts() {
    QList<std::pair<QString, QStringView>> texts;
    for (std::size_t i = 0; i < kNetworkParts; ++i)
        texts.append({sweepNetKey(i), control::DirectIp[i]});
    texts.append({kSweepLastHost, control::DirectIp[kNetworkParts]});
    texts.append({kSweepFirstHost, control::SweepFirstHost});
    texts.append({kSweepTime, control::SweepTime});
    texts.append({kSweepProbes, control::SweepProbes});
    return texts;
}

// A log window's place and whether it was open.
struct LogKeys {
    QString visible, geometry;
};
LogKeys logKeys(const QString& log) {
    return {u"logs/%1/visible"_s.arg(log), u"logs/%1/geometry"_s.arg(log)};
}

void restoreLog(QSettings& settings, const QString& log, QWidget& window, QAction& action) {
    const LogKeys keys = logKeys(log);
    if (settings.contains(keys.geometry))
        window.restoreGeometry(settings.value(keys.geometry).toByteArray());
    action.setChecked(settings.value(keys.visible, false).toBool());
}

void saveLog(QSettings& settings, const QString& log, QWidget& window) {
    const LogKeys keys = logKeys(log);
    settings.setValue(keys.visible, window.isVisible());
    settings.setValue(keys.geometry, window.saveGeometry());
}

} // namespace

QString SettingsStore::broadcastAddress(const QString& given, const QString& fallback) {
    if (!given.isEmpty()) {
        m_settings.setValue(kBroadcast, given);
        return given;
    }
    return m_settings.value(kBroadcast, fallback).toString();
}

Language SettingsStore::language() const {
    return languageFromKey(m_settings.value(kLanguage).toString());
}

void SettingsStore::attach(Form1& window) {
    m_window = &window;
    window.installEventFilter(this);
    restore(window);
}

void SettingsStore::restore(Form1& window) {
    Controls& c = window.controls();
    if (m_settings.contains(kSweepTyped))
        (m_settings.value(kSweepTyped).toBool() ? c.option(control::SweepTypedNet)
                                                : c.option(u"SweepOwnNet"))
            .setChecked(true);
    for (const auto& [key, name] : sweepTexts())
        if (m_settings.contains(key))
            c.text(name).setText(m_settings.value(key).toString());
    QComboBox& cardType = c.combo(control::KANUM);
    const int type = m_settings.value(kCardType, cardType.currentIndex()).toInt();
    if (type >= 0 && type < cardType.count())
        cardType.setCurrentIndex(type);

    LogWindows& logs = window.logs();
    restoreLog(m_settings, u"traffic"_s, logs.trafficWindow(), logs.trafficAction());
    restoreLog(m_settings, u"cards"_s, logs.cardWindow(), logs.cardAction());
}

void SettingsStore::save(Form1& window) {
    Controls& c = window.controls();
    m_settings.setValue(kSweepTyped, c.option(control::SweepTypedNet).isChecked());
    for (const auto& [key, name] : sweepTexts())
        m_settings.setValue(key, c.text(name).text());
    m_settings.setValue(kCardType, c.combo(control::KANUM).currentIndex());
    if (const auto* english = window.findChild<QAction*>(control::LanguageEnglishAction.toString()))
        m_settings.setValue(
            kLanguage, languageKey(english->isChecked() ? Language::English : Language::Original));

    LogWindows& logs = window.logs();
    saveLog(m_settings, u"traffic"_s, logs.trafficWindow());
    saveLog(m_settings, u"cards"_s, logs.cardWindow());
    m_settings.sync();
}

bool SettingsStore::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_window && event->type() == QEvent::Close)
        save(*m_window);
    return QObject::eventFilter(watched, event);
}

} // namespace rmt
