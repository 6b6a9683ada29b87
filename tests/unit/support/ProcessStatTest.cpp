#include "support/ProcessStat.h"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <string>

#include "support/Wait.h"

namespace {

// This process under another name while it lives: the kernel's copy of the name is what
// the stat line holds.
class Renamed {
public:
    explicit Renamed(const char* name) {
        prctl(PR_GET_NAME, m_old.data());
        prctl(PR_SET_NAME, name);
    }
    ~Renamed() { prctl(PR_SET_NAME, m_old.data()); }
    Renamed(const Renamed&) = delete;
    Renamed& operator=(const Renamed&) = delete;

private:
    std::array<char, 17> m_old{};
};

class ProcessStatOfANamed : public ::testing::TestWithParam<const char*> {};

// Blanks and parentheses in the name do not shift the fields after it.
TEST_P(ProcessStatOfANamed, ProcessReadsItsNameParentAndStart) {
    const std::optional<ProcessStat> before = ReadProcessStat(getpid());
    ASSERT_TRUE(before);
    Renamed renamed(GetParam());
    const std::optional<ProcessStat> stat = ReadProcessStat(getpid());
    ASSERT_TRUE(stat);
    EXPECT_EQ(stat->command, GetParam());
    EXPECT_EQ(stat->state, 'R');
    EXPECT_EQ(stat->parent, getppid());
    EXPECT_EQ(stat->started, before->started);
    EXPECT_GT(stat->started, 0u);
    const auto all = ListProcesses();
    EXPECT_TRUE(std::any_of(all.begin(), all.end(), [&](const auto& process) {
        return process.first == getpid() && process.second.command == GetParam();
    }));
}

INSTANTIATE_TEST_SUITE_P(Names, ProcessStatOfANamed, ::testing::Values("probe", "a) (b c", ") 0 S 1 ("));

// A child that has ended is a zombie until it is reaped, and then there is nothing to read.
TEST(ProcessStat, AnEndedChildIsAZombieUntilReaped) {
    pid_t child = 0;
    char program[] = "/bin/true";
    char* argv[] = {program, nullptr};
    ASSERT_EQ(posix_spawn(&child, program, nullptr, nullptr, argv, environ), 0);
    EXPECT_TRUE(WaitUntil([&] {
        std::optional<ProcessStat> stat = ReadProcessStat(child);
        return stat && stat->state == 'Z' && stat->parent == getpid();
    }));
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_FALSE(ReadProcessStat(child).has_value());
}

}  // namespace
