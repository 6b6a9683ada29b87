#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// A null-terminated char* array over copies of `strings`, for the spawn calls.
class CStringArray {
public:
    explicit CStringArray(std::vector<std::string> strings) : m_strings(std::move(strings)) {
        for (std::string& s : m_strings)
            m_pointers.push_back(s.data());
        m_pointers.push_back(nullptr);
    }
    char** data() { return m_pointers.data(); }

private:
    std::vector<std::string> m_strings;
    std::vector<char*> m_pointers;
};

struct ProcessResult {
    int exitCode = -1;   // -1 when it did not end by itself in time (it is then killed)
    std::string output;  // standard output and standard error together
};

// Runs `argv` with `extraEnv` ("NAME=value") added to ours, standard input closed,
// and waits at most `deadline` for it to end. A sanitizer report then fails the current
// test (support/SanitizerReport.h).
ProcessResult RunProcess(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv = {},
                         std::chrono::milliseconds deadline = std::chrono::seconds(30));
