#include "support/WebProcesses.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>

#include <cerrno>
#include <string>

#include "support/ProcessStat.h"
#include "support/Wait.h"

std::vector<pid_t> WebProcessesOf(pid_t parent) {
    std::vector<pid_t> found;
    for (const auto& [pid, stat] : ListProcesses())
        if (stat.parent == parent && stat.command == std::string("WebKitWebProcess").substr(0, 15))
            found.push_back(pid);
    return found;
}

bool KillWebProcessesOf(pid_t parent) {
    std::vector<pid_t> processes = WebProcessesOf(parent);
    for (pid_t pid : processes)
        kill(pid, SIGKILL);
    return !processes.empty();
}

void AdoptOrphans() {
    prctl(PR_SET_CHILD_SUBREAPER, 1);
}

bool EndedWithItsClient(pid_t pid, std::chrono::milliseconds deadline) {
    // Without adopting, an orphan goes to init and every answer would look like the client's.
    int adopting = 0;
    if (prctl(PR_GET_CHILD_SUBREAPER, &adopting) != 0 || adopting == 0) return false;
    int status = 0;
    pid_t reaped = 0;
    bool gone = false;
    WaitUntil(
        [&] {
            reaped = waitpid(pid, &status, WNOHANG);
            gone = reaped < 0 && errno == ECHILD;
            return reaped != 0;
        },
        deadline);
    // Not ours to reap: its client reaped it while it still ran.
    if (gone) return true;
    return reaped == pid && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}
