#include "support/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>

#include "support/SanitizerReport.h"
#include "support/TempHome.h"
#include "support/Wait.h"

extern char** environ;

namespace {

std::atomic<int> g_serial{0};

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv) {
    m_outputPath =
        TempHomeFolder() + "/child-" + std::to_string(getpid()) + "-" + std::to_string(++g_serial) + ".out";
    std::vector<std::string> envStrings;
    for (char** e = environ; *e != nullptr; ++e)
        envStrings.emplace_back(*e);
    envStrings.insert(envStrings.end(), extraEnv.begin(), extraEnv.end());
    std::vector<char*> envp;
    for (std::string& s : envStrings)
        envp.push_back(s.data());
    envp.push_back(nullptr);
    std::vector<std::string> argCopies = argv;
    std::vector<char*> args;
    for (std::string& s : argCopies)
        args.push_back(s.data());
    args.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, m_outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    if (posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data()) == 0) m_pid = pid;
    posix_spawn_file_actions_destroy(&actions);
}

ChildProcess::~ChildProcess() {
    if (Running()) {
        kill(m_pid, SIGKILL);
        int status = 0;
        waitpid(m_pid, &status, 0);
        Ended(status);
    }
    unlink(m_outputPath.c_str());
}

bool ChildProcess::Running() {
    if (m_pid <= 0 || m_exitCode) return false;
    int status = 0;
    if (waitpid(m_pid, &status, WNOHANG) != m_pid) return true;
    Ended(status);
    return false;
}

void ChildProcess::Ended(int status) {
    m_exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    ExpectNoSanitizerReports(Output());
}

std::optional<int> ChildProcess::WaitForExit(std::chrono::milliseconds deadline) {
    WaitUntil([this] { return !Running(); }, deadline);
    return m_exitCode;
}

std::string ChildProcess::Output() const {
    return ReadTextFile(m_outputPath);
}
