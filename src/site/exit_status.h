// The exit statuses of every command.
#pragma once

namespace rmt {

enum class ExitStatus : int {
    Success = 0,
    Failed = 1,          // the module refused, did not answer or did not verify
    BadUsage = 2,        // the command line was refused before anything was sent
    NetworkUnusable = 3, // a port was held or there was no adapter to use
    Interrupted = 130,   // Ctrl+C ended it (128 + SIGINT, as a shell reports it)
};

} // namespace rmt
