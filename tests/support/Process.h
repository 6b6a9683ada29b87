#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

struct ProcessResult {
    int exitCode = -1;   // -1 when it did not end by itself in time (it is then killed)
    std::string output;  // standard output and standard error together
};

// Runs `argv` with `extraEnv` ("NAME=value") added to ours, standard input closed,
// and waits at most `deadline` for it to end.
ProcessResult RunProcess(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv = {},
                         std::chrono::milliseconds deadline = std::chrono::seconds(30));
