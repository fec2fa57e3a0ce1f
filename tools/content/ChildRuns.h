// Runs programs as child processes side by side: each from an argument vector (posix_spawn, no
// shell), its stdin from /dev/null and its stdout and stderr into one file, and killed when it
// outlives its time limit.
#pragma once
#include <string>
#include <vector>

struct ChildJob {
    std::vector<std::string> argv;  // argv[0] is the program's path
    std::string outputFile;
    double timeLimit = 120.0;       // wall seconds
};

struct ChildEnd {
    int exitCode = -1;     // the exit status, -1 when it did not exit by itself
    bool killed = false;   // outlived its time limit
    std::string error;     // could not be started, or ended by a signal
};

// At most `parallel` children at once; the ends come back in the order of `jobs`.
std::vector<ChildEnd> RunChildren(const std::vector<ChildJob>& jobs, int parallel);
