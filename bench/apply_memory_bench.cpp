// The peak memory of reader-module-cli apply on large files of rows of
// mac,port (24 bytes a row) and of the same modules as JSON lines (41 bytes
// a line): a one-row file for the program's own base, then 20,000 and
// 200,000 rows (or a tenth of ROWS and ROWS), each as --dry-run and as a run
// on loopback where nothing listens. Prints each peak resident set and what
// it adds to the base per byte of the file. PROGRAM, the second argument,
// measures another build of the command line, such as main's.
#include "free_port.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

using rmt::test::freePort;

namespace {

// The file of `rows` modules, each given a port, as CSV or JSON lines; its
// size in bytes, -1 when unwritten.
qint64 writeFile(const QString& path, int rows, bool json) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return -1;
    if (!json)
        file.write("mac,port\n");
    const char* form = json ? "{\"mac\":\"00-90-A0-%02X-%02X-%02X\",\"port\":%d}\n"
                            : "00-90-A0-%02X-%02X-%02X,%d\n";
    char line[64];
    for (int k = 0; k < rows; ++k) {
        std::snprintf(line, sizeof line, form, (k >> 16) & 0xFF, (k >> 8) & 0xFF, k & 0xFF,
                      10000 + k % 50000);
        file.write(line);
    }
    return file.size();
}

// The program's peak resident set in kB, from its own wait4(), with its
// output thrown away; -1 when it could not be run or did not end by itself.
long peakKb(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv.front(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return -1;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status))
        return -1;
    return usage.ru_maxrss;
}

std::vector<std::string> applyOf(const std::string& program, const QString& file, bool dryRun) {
    std::vector<std::string> arguments{program, "apply", file.toStdString()};
    if (dryRun) {
        arguments.push_back("--dry-run");
        return arguments;
    }
    // Loopback only; nothing listens on the module port, so no module answers.
    for (const std::string& argument :
         {std::string("--broadcast"), std::string("127.255.255.255"), std::string("--module-port"),
          std::to_string(freePort()), std::string("--local-port"), std::to_string(freePort())})
        arguments.push_back(argument);
    return arguments;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int most = argc > 1 ? QByteArray(argv[1]).toInt() : 200000;
    if (most < 2 || most > 400000) {
        std::fprintf(stderr, "apply_memory_bench [ROWS [PROGRAM]]: 2 to 400000 rows\n");
        return 2;
    }
    const std::string program = argc > 2 ? argv[2] : RMT_CLI_PROGRAM;
    QTemporaryDir dir;
    std::printf("%-6s %-8s %10s  %-9s %10s %12s %9s\n", "form", "rows", "file kB", "run", "peak kB",
                "above base", "per byte");
    int failed = 0;
    for (bool json : {false, true}) {
        long base[2] = {-1, -1};
        for (int rows : {1, most / 10, most}) {
            const QString path =
                dir.filePath(QStringLiteral("rows-%1.%2")
                                 .arg(rows)
                                 .arg(json ? QStringLiteral("jsonl") : QStringLiteral("csv")));
            const qint64 bytes = writeFile(path, rows, json);
            for (bool dryRun : {true, false}) {
                const long peak = bytes < 0 ? -1 : peakKb(applyOf(program, path, dryRun));
                failed += peak < 0;
                long& start = base[dryRun ? 0 : 1];
                if (rows == 1)
                    start = peak;
                const long above = rows == 1 ? 0 : peak - start;
                std::printf("%-6s %-8d %10.1f  %-9s %10ld %12ld %9.1f\n", json ? "jsonl" : "csv",
                            rows, double(bytes) / 1024, dryRun ? "--dry-run" : "loopback", peak,
                            above, double(above) * 1024 / double(bytes));
            }
        }
    }
    return failed == 0 ? 0 : 1;
}
