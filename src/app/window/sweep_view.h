// "SCAN"/"STOP" in the "direct ip" mode: the window's side of the TCP sweep,
// and opening a listed host as a reader.
#pragma once

#include "app/window/form_context.h"

#include <QAction>
#include <QList>
#include <QObject>
#include <utility>

namespace rmt {

class SweepView : public QObject {
    Q_OBJECT
public:
    explicit SweepView(FormContext& form);

    void scanClicked(); // after the common steps of "SCAN"
    // "STOP" while a sweep runs: ends it, and nothing else of "SCAN" happens.
    // False when no sweep runs.
    bool stopClicked();
    // Double-click or "Connect as reader" on a row: the list now belongs to
    // the reader panel, as after "Search Device". False when it does already
    // (the click on the row has opened the reader).
    bool enterReaderContext();
    QAction& connectAsReader() { return *m_connectAsReader; }

private:
    void started();
    void progressed(const SweepProgress& progress);
    void hostFound(int host, const QString& address);
    void listFound(int host, const QString& address);
    void listHeldBack();
    void completed(int found, qint64 elapsedMs);
    void stopped(const QString& at, int found);
    void refused(const QString& problem);
    void ended();

    FormContext& m_form;
    Engines& m_engines;
    QAction* m_connectAsReader = nullptr;
    // Finds that came while a discovery window was filling the lists.
    QList<std::pair<int, QString>> m_heldBack;
};

} // namespace rmt
