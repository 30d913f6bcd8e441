// The device lists ListIP and ListMAC as one list of modules: row i of both is
// one module, so they scroll, focus and choose together.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <optional>

class QEvent;
class QKeyEvent;
class QListWidget;

namespace rmt {

// A row is chosen when it becomes selected: by a left click, by Enter or Space
// on the focused row, or in code. The keys that move along the rows, and
// typing, move the keyboard focus only, in both lists.
class DeviceLists : public QObject {
    Q_OBJECT
public:
    DeviceLists(QListWidget& ips, QListWidget& macs, QObject* parent);

signals:
    void ipChosen(int row);
    void macChosen(int row);
    // A click, Enter or Space on the row that is chosen already.
    void ipChosenAgain(int row);
    void macChosenAgain(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pair(QListWidget& list, QListWidget& other, void (DeviceLists::*chosen)(int));
    void matchHorizontalBars();
    bool keyPressed(QListWidget& list, const QKeyEvent& key);
    std::optional<int> rowTyped(const QListWidget& list, const QKeyEvent& key);
    void choose(QListWidget& list, int row);

    QListWidget& m_ips;
    QListWidget& m_macs;
    // Set while one list takes the other's selection: that is no choice.
    bool m_following = false;
    QString m_typed; // typed within the keyboard interval, since m_typedAt
    QElapsedTimer m_typedAt;
};

} // namespace rmt
