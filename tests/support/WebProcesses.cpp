#include "support/WebProcesses.h"

#include <signal.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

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
