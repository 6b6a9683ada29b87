/*
 * Checks that a sanitizer report from a child process fails the test that started it, and that a
 * clean child does not. The faulty runs are expected to fail, so the failure is caught with the
 * macros of gtest-spi. Both ways to run a child are covered: Run, and a ChildProcess object with
 * WaitForExit.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <chrono>

#include "support/ChildProcess.h"

using namespace std::chrono_literals;

namespace {

struct FaultCase {
    const char* fault;
    // Matched as a part of the failure message, not as the whole of it.
    const char* report;  // what the failure of the test that started the program says
};

class FaultInChild : public ::testing::TestWithParam<FaultCase> {};

TEST_P(FaultInChild, FailsTheTestThatRanItToItsEnd) {
    const FaultCase& c = GetParam();
    EXPECT_NONFATAL_FAILURE(ChildProcess::Run({TOLVIN_SANITIZER_PROBE, c.fault}), c.report);
}

TEST_P(FaultInChild, FailsTheTestThatStartedItBeside) {
    const FaultCase& c = GetParam();
    EXPECT_NONFATAL_FAILURE(
        {
            ChildProcess child({TOLVIN_SANITIZER_PROBE, c.fault});
            child.WaitForExit(30s);
        },
        c.report);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, FaultInChild,
    ::testing::Values(FaultCase{"heap-overflow", "ERROR: AddressSanitizer: heap-buffer-overflow"},
                      FaultCase{"signed-overflow", "runtime error: signed integer overflow"},
                      FaultCase{"leak", "ERROR: LeakSanitizer: detected memory leaks"}),
    [](const ::testing::TestParamInfo<FaultCase>& info) {
        // Test names may not contain hyphens: "heap-overflow" becomes "heap_overflow".
        std::string name = info.param.fault;
        for (char& ch : name) {
            if (ch == '-') ch = '_';
        }
        return name;
    });

TEST(CleanChild, PassesTheTestThatRanIt) {
    EXPECT_EQ(ChildProcess::Run({TOLVIN_SANITIZER_PROBE}).exitCode, 0);
    ChildProcess child({TOLVIN_SANITIZER_PROBE});
    EXPECT_EQ(child.WaitForExit(30s), 0);
}

}  // namespace
