// What the tool remembers between runs, in QSettings: the broadcast address
// last given on the command line, the sweep inputs, the card type, the
// language of the window, and whether and where the log windows were open,
// each under the one key the table of settings gives it. Restored when a
// window opens, kept when it closes; with them, the network settings a run
// starts with.
#pragma once

#include "app/window/command_line.h"
#include "app/widgets/window_language.h"
#include "net/settings.h"

#include <QObject>
#include <QSettings>
#include <QString>
#include <QVariant>
#include <optional>

class QAction;

namespace rmt {

class Form1;
struct LogSettings;

// Each thing remembered, under the one key the table of settings gives it.
enum class Setting {
    BroadcastAddress,
    Language,
    SweepTypedNetwork,
    SweepNetwork1,
    SweepNetwork2,
    SweepNetwork3,
    SweepLastHost,
    SweepFirstHost,
    SweepMsPerHost,
    SweepProbesAtOnce,
    CardType,
    TrafficLogOpen,
    TrafficLogPlace,
    CardLogOpen,
    CardLogPlace,
};

class SettingsStore : public QObject {
    Q_OBJECT
public:
    // The settings live in `settings`, which outlives the store.
    explicit SettingsStore(QSettings& settings) : m_settings(settings) {}

    // The broadcast address to use: the one given now (which is kept for the
    // next runs), else the one kept last, else the fallback. A kept one that
    // is no dotted IPv4 address (the file may have been edited by hand) is
    // not used: the fallback is, and attach() says so in a box.
    QString broadcastAddress(const QString& given, const QString& fallback);

    // The language chosen in View -> Language when the window last closed.
    Language language() const;

    // Puts the remembered inputs and log windows on the window now, says
    // which remembered address was refused, and keeps them again when the
    // window closes.
    void attach(Form1& window);
    void restore(Form1& window);
    void save(Form1& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool has(Setting setting) const;
    QVariant value(Setting setting) const;
    void setValue(Setting setting, const QVariant& value);
    void restoreLog(const LogSettings& log, QWidget& window, QAction& action);
    void saveLog(const LogSettings& log, QWidget& window);

    QSettings& m_settings;
    Form1* m_window = nullptr;
    std::optional<QString> m_refusedBroadcast; // as the file holds it
};

// The network settings a run starts with: those of the command line, with
// the broadcast address remembered in `store` when the line gives none
// (`store` null with --defaults).
NetSettings startSettings(const CommandLine& line, SettingsStore* store);

} // namespace rmt
