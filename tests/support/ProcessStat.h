#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

// A process as /proc/<pid>/stat shows it.
struct ProcessStat {
    // The kernel keeps the first 15 characters of a command's name.
    std::string command;
    // 'R', 'S', ...; 'Z' for one that has ended and waits to be reaped.
    char state = 0;
    pid_t parent = 0;
    // Clock ticks after boot: with the id, it tells a process from a later one that got
    // the same id.
    unsigned long long started = 0;
};

// Nothing when there is no such process.
std::optional<ProcessStat> ReadProcessStat(pid_t pid);

// Every process that /proc lists.
std::vector<std::pair<pid_t, ProcessStat>> ListProcesses();
