/*
 * Turns sanitizer reports of child processes into test failures. The environment's SetUp makes a
 * report folder and names it in ASAN_OPTIONS, which children inherit; the listener then empties
 * the folder after each test, and each file found there becomes a failure.
 */
#include "support/SanitizerReport.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "support/Paths.h"
#include "support/TempHome.h"

namespace fs = std::filesystem;

namespace {

std::string g_folder;

// Adds `option` to the sanitizer options in `name` that our children get; ours were read
// when we started, so our own reports still go to standard error.
void AddChildOption(const char* name, const std::string& option) {
    // Options already set are kept, joined by a colon: "a=1" becomes "a=1:log_path=...".
    const char* old = getenv(name);
    std::string value = old != nullptr && *old != '\0' ? std::string(old) + ":" + option : option;
    setenv(name, value.c_str(), 1);
}

class ReportFolder : public ::testing::Environment {
public:
    void SetUp() override {
        g_folder = JoinPath(TempHomeFolder(), "sanitizer-reports");
        fs::create_directories(g_folder);
        AddChildOption("ASAN_OPTIONS", "log_path=" + JoinPath(g_folder, "report"));
    }
    // Catches what a program that outlived the last test reported after that test's end.
    void TearDown() override { ExpectNoSanitizerReports(); }
};

class ReportsAfterEachTest : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override { ExpectNoSanitizerReports(); }
};

}  // namespace

// GoogleTest takes ownership of both objects, so nothing here deletes them.
void InstallSanitizerReports() {
    ::testing::AddGlobalTestEnvironment(new ReportFolder);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ReportsAfterEachTest);
}

void ExpectNoSanitizerReports(const std::string& childOutput) {
    static constexpr std::string_view kMarks[] = {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer",
                                                  "runtime error: "};
    for (std::string_view mark : kMarks) {
        if (childOutput.find(mark) != std::string::npos) {
            ADD_FAILURE() << "a program started by this test reported a fault:\n" << childOutput;
            // One failure already carries the whole output, so further marks would only repeat it.
            break;
        }
    }
    if (g_folder.empty()) return;
    std::error_code ignored;
    // The paths are collected first, so that no file is removed while the folder is being walked.
    std::vector<fs::path> reports;
    for (const fs::directory_entry& entry : fs::directory_iterator(g_folder, ignored))
        reports.push_back(entry.path());
    for (const fs::path& report : reports) {
        ADD_FAILURE() << "a program started by this test reported a fault (" << report.filename().string()
                      << "):\n"
                      << ReadTextFile(report.string());
        // Removed so that the next test is not failed by the same report.
        fs::remove(report, ignored);
    }
}
