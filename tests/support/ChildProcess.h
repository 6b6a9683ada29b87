#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

struct ProcessResult {
    int exitCode = -1;   // -1 when it did not end by itself in time (it is then killed)
    std::string output;  // standard output and standard error together
};

// A process that a test starts, the only way tests start one: the program `argv[0]`
// (looked up along $PATH when it names no folder), with `extraEnv` ("NAME=value") added
// to our environment, standard input closed, standard output and error into a file of
// its own, into a pipe that Run reads to its end, or nowhere, as `output` says. `inherited`, when given, is a
// descriptor of ours that the program keeps open.
//
// It ends with the test program, even when that crashes, and is killed and reaped when
// the object goes if it has not ended by then. Once it has ended, a sanitizer report fails
// the current test (support/SanitizerReport.h).
class ChildProcess {
public:
    enum class OutputTo { File, Pipe, Nowhere };

    ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv = {},
                 OutputTo output = OutputTo::File, int inherited = -1);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Runs `argv` to its end, for `deadline` at the most, without running the main loop
    // meanwhile; its output is everything written until the last program holding its
    // standard output (it, or one it started) has closed it.
    static ProcessResult Run(const std::vector<std::string>& argv,
                             const std::vector<std::string>& extraEnv = {},
                             std::chrono::milliseconds deadline = std::chrono::seconds(30));

    bool Started() const { return m_pid > 0; }
    pid_t Pid() const { return m_pid; }
    bool Running();
    // The exit code (128 + signal for a killed process) once it has ended within
    // `deadline`; nothing when it is still running.
    std::optional<int> WaitForExit(std::chrono::milliseconds deadline);
    // Asks it to end (SIGTERM), and kills it when it has not ended within `grace`.
    void Stop(std::chrono::milliseconds grace);
    // Standard output and error so far.
    std::string Output() const;

private:
    // Reads what the pipe holds now; true once every writer has closed it.
    bool DrainPipe();
    void Kill();
    void Ended(int status);

    pid_t m_pid = -1;
    std::optional<int> m_exitCode;
    std::string m_outputPath;
    int m_pipe = -1;
    std::string m_piped;
};
