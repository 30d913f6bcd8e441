// What the tool remembers between runs, in QSettings: the broadcast address
// last given on the command line, the sweep inputs, the card type, the
// language of the window, and whether and where the log windows were open.
// Restored when a window opens, kept when it closes.
#pragma once

#include "app/window_language.h"

#include <QObject>
#include <QSettings>
#include <QString>

namespace rmt {

class Form1;

class SettingsStore : public QObject {
    Q_OBJECT
public:
    // The settings live in `settings`, which outlives the store.
    explicit SettingsStore(QSettings& settings) : m_settings(settings) {}

    // The broadcast address to use: the one given now (which is kept for the
    // next runs), else the one kept last, else the fallback.
    QString broadcastAddress(const QString& given, const QString& fallback);

    // The language chosen in View -> Language when the window last closed.
    Language language() const;

    // Puts the remembered inputs and log windows on the window now, and keeps
    // them again when the window closes.
    void attach(Form1& window);
    void restore(Form1& window);
    void save(Form1& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QSettings& m_settings;
    Form1* m_window = nullptr;
};

} // namespace rmt
