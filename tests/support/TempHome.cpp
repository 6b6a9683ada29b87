/*
 * Gives a gtest program a throwaway home: a global environment creates one folder, points HOME and
 * the XDG variables into it before the first test and deletes the tree after the last. The path
 * lives in one global that MakeTempFolder and TempHomeFolder read, so both depend on that SetUp
 * having run.
 */
#include "support/TempHome.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/Paths.h"

namespace {

std::string g_home;

class TempHomeEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        std::string pattern = JoinPath(std::filesystem::temp_directory_path().string(), "tolvin-test-XXXXXX");
        // mkdtemp fills in the six X's in place, so afterwards the pattern itself is the path.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        g_home = pattern;
        setenv("HOME", g_home.c_str(), 1);
        setenv("XDG_DATA_HOME", JoinPath(g_home, ".local/share").c_str(), 1);
        setenv("XDG_CONFIG_HOME", JoinPath(g_home, ".config").c_str(), 1);
        setenv("XDG_CACHE_HOME", JoinPath(g_home, ".cache").c_str(), 1);
        setenv("XDG_DESKTOP_DIR", JoinPath(g_home, "Desktop").c_str(), 1);
        setenv("TOLVIN_MACHINE_DIR", JoinPath(g_home, "machine").c_str(), 1);
        for (const char* sub : {".local/share", ".config", ".cache", "Desktop", "machine"}) {
            std::filesystem::create_directories(JoinPath(g_home, sub));
        }
    }
    void TearDown() override { RemoveTree(g_home); }
};

}  // namespace

// gtest takes ownership of the environment and deletes it.
void InstallTempHome() {
    ::testing::AddGlobalTestEnvironment(new TempHomeEnvironment);
}

const std::string& TempHomeFolder() {
    return g_home;
}

std::string MakeTempFolder(const std::string& hint) {
    std::string pattern = JoinPath(g_home, hint + "-XXXXXX");
    if (mkdtemp(pattern.data()) == nullptr) return {};
    return pattern;
}

void RemoveTree(const std::string& path) {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

void WriteTextFile(const std::string& path, const std::string& contents) {
    std::ofstream(path, std::ios::binary) << contents;
}

// A file that cannot be opened reads as an empty string, just like an empty file.
std::string ReadTextFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}
