#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

// A process that runs beside the test: started with `extraEnv` ("NAME=value") added
// to ours, standard input closed, standard output and error into a file of its own.
// Killed and reaped when the object goes, if it has not ended by then. Once it has ended,
// a sanitizer report fails the current test (support/SanitizerReport.h).
class ChildProcess {
public:
    ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Started() const { return m_pid > 0; }
    pid_t Pid() const { return m_pid; }
    bool Running();
    // The exit code (128 + signal for a killed process) once it has ended within
    // `deadline`; nothing when it is still running.
    std::optional<int> WaitForExit(std::chrono::milliseconds deadline);
    // Standard output and error so far.
    std::string Output() const;

private:
    void Ended(int status);

    pid_t m_pid = -1;
    std::optional<int> m_exitCode;
    std::string m_outputPath;
};
