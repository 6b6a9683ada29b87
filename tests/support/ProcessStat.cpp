/*
 * Reads processes out of Linux's /proc: one stat line is split into command, state, parent and
 * start time, and the listing applies that reader to each folder with a numeric name. A process
 * can end between the listing and the read, so the reader answers with nothing and the listing
 * leaves that process out.
 */
#include "support/ProcessStat.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

std::optional<ProcessStat> ReadProcessStat(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(in, line)) return std::nullopt;
    // "pid (command) state ppid ...": the command may hold blanks and parentheses, the
    // fields after it do not.
    const std::size_t open = line.find('(');
    // The last ')' ends the command, as no later field holds one: "7 (a) b) S 1" gives the command
    // "a) b".
    const std::size_t close = line.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open) return std::nullopt;
    ProcessStat stat;
    stat.command = line.substr(open + 1, close - open - 1);
    std::istringstream fields(line.substr(close + 1));
    std::vector<std::string> after;
    for (std::string field; fields >> field;)
        after.push_back(field);
    // after[0] is field 3 (the state), after[19] field 22 (the start time).
    if (after.size() < 20 || after[0].size() != 1) return std::nullopt;
    stat.state = after[0][0];
    stat.parent = static_cast<pid_t>(std::atoi(after[1].c_str()));
    stat.started = std::strtoull(after[19].c_str(), nullptr, 10);
    return stat;
}

std::vector<std::pair<pid_t, ProcessStat>> ListProcesses() {
    std::vector<std::pair<pid_t, ProcessStat>> all;
    std::error_code error;
    // With the error code given, a /proc that cannot be opened yields an empty list instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename().string();
        // Names such as "self" hold a character that is no digit and are passed over.
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        const pid_t pid = static_cast<pid_t>(std::atoi(name.c_str()));
        if (std::optional<ProcessStat> stat = ReadProcessStat(pid)) all.emplace_back(pid, *stat);
    }
    return all;
}
