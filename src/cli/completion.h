// The wait of a command for its outcome: the first status a handler gives
// ends it, and so does Ctrl+C.
#pragma once

#include "site/exit_status.h"
#include "cli/interrupt_watch.h"

#include <QEventLoop>
#include <QObject>
#include <optional>

namespace rmt {

class Completion : public QObject {
    Q_OBJECT
public:
    // onInterrupt: the status that Ctrl+C ends the wait with.
    Completion(InterruptWatch& interrupt, ExitStatus onInterrupt);
    // The first call decides the outcome; later ones are ignored.
    void finish(ExitStatus status);
    bool finished() const { return m_status.has_value(); }
    // Runs the event loop until finish() or Ctrl+C.
    ExitStatus wait();

private:
    QEventLoop m_loop;
    std::optional<ExitStatus> m_status;
};

} // namespace rmt
