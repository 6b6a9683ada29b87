#include "support/WebProcesses.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/Wait.h"

std::vector<pid_t> WebProcessesOf(pid_t parent) {
    std::vector<pid_t> found;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        if (!std::getline(stat, line)) continue;
        // "pid (command) state ppid ...": the command may hold spaces and parentheses.
        const std::size_t open = line.find('(');
        const std::size_t close = line.rfind(')');
        if (open == std::string::npos || close == std::string::npos || close < open) continue;
        const std::string command = line.substr(open + 1, close - open - 1);
        std::istringstream rest(line.substr(close + 1));
        char state = 0;
        pid_t ppid = 0;
        rest >> state >> ppid;
        // The kernel keeps the first 15 characters of a command's name.
        if (ppid == parent && command == std::string("WebKitWebProcess").substr(0, 15))
            found.push_back(static_cast<pid_t>(std::atoi(name.c_str())));
    }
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
