// Ctrl+C, a hang-up or a kill end a lab bench's run under way, so that the
// namespaces it made go as the bench returns.
#pragma once

#include <csignal>
#include <initializer_list>

namespace rmt::bench {

inline volatile std::sig_atomic_t g_interrupted = 0;

inline void catchSignals() {
    struct sigaction action {};
    action.sa_handler = [](int) { g_interrupted = 1; };
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGINT, SIGTERM, SIGHUP})
        sigaction(signal, &action, nullptr);
}

} // namespace rmt::bench
