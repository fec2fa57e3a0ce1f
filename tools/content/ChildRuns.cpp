/*
 * Starts jobs in order while there is room and polls the running children from one thread until
 * every job has an end. A job's index travels with its process, so each result lands in the job's
 * own slot whatever order the children finish in. A job that cannot start gets its error at once
 * and takes up no room.
 */
#include "ChildRuns.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <thread>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Running {
    size_t job;
    pid_t pid;
    Clock::time_point deadline;
};

pid_t Start(const ChildJob& job, std::string& error) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, job.outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Must follow the open of descriptor 1, which it copies: both streams then share one file
    // offset and do not overwrite each other.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    std::vector<char*> argv;
    for (const std::string& a : job.argv) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns the error number itself, so errno is not consulted.
    if (rc != 0) {
        error = "cannot start " + job.argv[0] + ": " + std::strerror(rc);
        return -1;
    }
    return pid;
}

ChildEnd EndOf(int status) {
    ChildEnd end;
    if (WIFEXITED(status)) end.exitCode = WEXITSTATUS(status);
    else if (WIFSIGNALED(status)) end.error = std::string("ended by signal ") + strsignal(WTERMSIG(status));
    return end;
}

// True when the child has ended (its end stored); a child past its deadline is killed and reaped.
bool Poll(const Running& r, std::vector<ChildEnd>& ends) {
    int status = 0;
    // Asked before the deadline is looked at, so a child that ended by itself but is noticed late
    // keeps its real exit status.
    pid_t done = waitpid(r.pid, &status, WNOHANG);
    if (done == r.pid) {
        ends[r.job] = EndOf(status);
        return true;
    }
    if (Clock::now() < r.deadline) return false;
    kill(r.pid, SIGKILL);
    // Waits for the killed child so that no zombie stays; its status is dropped, which leaves
    // exitCode at -1 and error empty.
    waitpid(r.pid, &status, 0);
    ends[r.job].killed = true;
    return true;
}

}  // namespace

std::vector<ChildEnd> RunChildren(const std::vector<ChildJob>& jobs, int parallel) {
    std::vector<ChildEnd> ends(jobs.size());
    std::vector<Running> running;
    size_t next = 0;
    if (parallel < 1) parallel = 1;
    while (next < jobs.size() || !running.empty()) {
        while (next < jobs.size() && static_cast<int>(running.size()) < parallel) {
            const ChildJob& job = jobs[next];
            pid_t pid = Start(job, ends[next].error);
            auto limit = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(job.timeLimit));
            if (pid > 0) running.push_back({next, pid, Clock::now() + limit});
            ++next;
        }
        std::erase_if(running, [&](const Running& r) { return Poll(r, ends); });
        // Without this pause the loop would spin on waitpid while the children work.
        if (!running.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return ends;
}
