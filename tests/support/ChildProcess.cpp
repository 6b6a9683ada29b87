/*
 * Starts a program with fork and execve and follows it until it has been reaped. The constructor
 * prepares all strings first and leaves m_pid at -1 when the program is not found, a descriptor
 * cannot be had or the fork fails, which the other methods read as not running. Running polls
 * waitpid and hands the status to Ended, which stores the exit code and checks the output for
 * sanitizer reports; Kill, Stop and WaitForExit go through it. Output comes from the file, or from
 * what DrainPipe has collected so far.
 */
#include "support/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <utility>

#include "support/Paths.h"
#include "support/SanitizerReport.h"
#include "support/TempHome.h"
#include "support/Wait.h"

extern char** environ;

namespace {

std::atomic<int> g_serial{0};

// A null-terminated char* array over copies of `strings`, made before the fork: the child
// may not allocate.
class CStringArray {
public:
    explicit CStringArray(std::vector<std::string> strings) : m_strings(std::move(strings)) {
        // Pointers are taken once the strings are in their final place: a short string may keep
        // its characters inside the object, so m_strings must not grow afterwards.
        for (std::string& s : m_strings)
            m_pointers.push_back(s.data());
        m_pointers.push_back(nullptr);
    }
    char** data() { return m_pointers.data(); }

private:
    std::vector<std::string> m_strings;
    std::vector<char*> m_pointers;
};

// The program that `name` names: itself when it has a folder, else the first along $PATH.
std::string FindProgram(const std::string& name) {
    if (name.find('/') != std::string::npos) return name;
    const char* path = getenv("PATH");
    std::string folders = path != nullptr ? path : "/usr/bin:/bin";
    // With "/a:/b", start goes 0, 3, 6; the last is past the size of 5 and ends the loop.
    for (std::size_t start = 0; start <= folders.size();) {
        std::size_t end = folders.find(':', start);
        if (end == std::string::npos) end = folders.size();
        std::string candidate = JoinPath(folders.substr(start, end - start), name);
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return {};
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv,
                           OutputTo output, int inherited) {
    std::string program = argv.empty() ? std::string() : FindProgram(argv[0]);
    if (program.empty()) return;
    std::vector<std::string> envStrings;
    for (char** e = environ; *e != nullptr; ++e)
        envStrings.emplace_back(*e);
    envStrings.insert(envStrings.end(), extraEnv.begin(), extraEnv.end());
    CStringArray envp(std::move(envStrings));
    CStringArray args(argv);

    if (output == OutputTo::File)
        m_outputPath = JoinPath(TempHomeFolder(), "child-" + std::to_string(getpid()) + "-" +
                                                      std::to_string(++g_serial) + ".out");
    const char* outputPath = m_outputPath.empty() ? "/dev/null" : m_outputPath.c_str();
    int in = open("/dev/null", O_RDONLY | O_CLOEXEC);
    int out = -1;
    int fds[2];
    if (output != OutputTo::Pipe) {
        out = open(outputPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    } else if (pipe2(fds, O_CLOEXEC) == 0) {
        m_pipe = fds[0];
        out = fds[1];
    }
    pid_t parent = getpid();
    pid_t pid = in >= 0 && out >= 0 ? fork() : -1;
    if (pid == 0) {
        // Only what is safe between fork and exec in a program with threads.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // If the parent died before prctl took effect, no signal will come, so the child looks for
        // itself.
        if (getppid() != parent) _exit(127);
        dup2(in, 0);
        dup2(out, 1);
        dup2(out, 2);
        // Dropping close-on-exec here, in the child's own descriptor table, leaves the flag on our
        // descriptor as it was.
        if (inherited >= 0) fcntl(inherited, F_SETFD, 0);
        execve(program.c_str(), args.data(), envp.data());
        _exit(127);
    }
    if (in >= 0) close(in);
    // Our copy of the write end has to go, or DrainPipe would never see the end of the pipe.
    if (out >= 0) close(out);
    if (pid > 0) m_pid = pid;
}

ChildProcess::~ChildProcess() {
    // Kill comes before the unlink because Ended still reads the output file.
    Kill();
    if (!m_outputPath.empty()) unlink(m_outputPath.c_str());
    if (m_pipe >= 0) close(m_pipe);
}

ProcessResult ChildProcess::Run(const std::vector<std::string>& argv,
                                const std::vector<std::string>& extraEnv,
                                std::chrono::milliseconds deadline) {
    ProcessResult result;
    ChildProcess child(argv, extraEnv, OutputTo::Pipe);
    if (!child.Started()) return result;
    // A program run to its end is one step of the test: what it causes (input from xdotool)
    // reaches our windows after it, not in the middle of it.
    PausedWaits paused;
    // The pipe is drained before the wait: a program blocked on a full pipe would never get to its
    // exit.
    WaitUntil([&] { return child.DrainPipe(); }, deadline);
    std::optional<int> code = child.WaitForExit(deadline);
    if (!code) child.Kill();
    result.exitCode = code.value_or(-1);
    result.output = child.Output();
    return result;
}

bool ChildProcess::Running() {
    // Once there is an exit code the process has been reaped and its id may be reused, so it must
    // not be waited for or signalled again.
    if (m_pid <= 0 || m_exitCode) return false;
    int status = 0;
    if (waitpid(m_pid, &status, WNOHANG) != m_pid) return true;
    Ended(status);
    return false;
}

void ChildProcess::Kill() {
    if (!Running()) return;
    kill(m_pid, SIGKILL);
    int status = 0;
    waitpid(m_pid, &status, 0);
    Ended(status);
}

void ChildProcess::Ended(int status) {
    // A process ended by SIGKILL (9) gives 137.
    m_exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    ExpectNoSanitizerReports(Output());
}

std::optional<int> ChildProcess::WaitForExit(std::chrono::milliseconds deadline) {
    // The condition does the reaping, so m_exitCode is set when it turns true. For a process that
    // never started it holds at once and the result is empty.
    WaitUntil([this] { return !Running(); }, deadline);
    return m_exitCode;
}

void ChildProcess::Stop(std::chrono::milliseconds grace) {
    if (!Running()) return;
    kill(m_pid, SIGTERM);
    if (!WaitForExit(grace)) Kill();
}

bool ChildProcess::DrainPipe() {
    if (m_pipe < 0) return true;
    for (;;) {
        pollfd ready{m_pipe, POLLIN, 0};
        // The zero timeout keeps the read below from blocking; false here means that nothing has
        // come yet, not that the pipe has ended.
        if (poll(&ready, 1, 0) <= 0) return false;
        char buffer[4096];
        ssize_t n = read(m_pipe, buffer, sizeof buffer);
        // After the last writer has closed, poll reports the hang-up and read returns 0.
        if (n <= 0) return true;
        m_piped.append(buffer, static_cast<std::size_t>(n));
    }
}

std::string ChildProcess::Output() const {
    if (m_pipe >= 0) return m_piped;
    return m_outputPath.empty() ? std::string() : ReadTextFile(m_outputPath);
}
