#include "cli/completion.h"

namespace rmt {

Completion::Completion(InterruptWatch& interrupt, ExitStatus onInterrupt) {
    connect(&interrupt, &InterruptWatch::interrupt, this,
            [this, onInterrupt] { finish(onInterrupt); });
    if (interrupt.interrupted())
        m_status = onInterrupt;
}

void Completion::finish(ExitStatus status) {
    if (m_status)
        return;
    m_status = status;
    m_loop.quit();
}

ExitStatus Completion::wait() {
    if (!m_status)
        m_loop.exec();
    return *m_status;
}

} // namespace rmt
