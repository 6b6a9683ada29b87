/*
 * Checks the version text read from the built program, from copies given another version, and from
 * paths that have none. A missing file gives an empty text, while an existing path without a
 * version gives a fixed one. Copies and sample files live in a folder made and removed for each
 * test.
 */
#include "app/FileVersion.h"

#include <gtest/gtest.h>

#include "support/TempHome.h"
#include "support/VersionedCopy.h"

namespace {

class FileVersion : public ::testing::Test {
protected:
    void SetUp() override { m_folder = MakeTempFolder("version"); }
    void TearDown() override { RemoveTree(m_folder); }

    // A copy of the executable whose version record says `version`.
    std::string CopyWithVersion(const std::string& version) {
        // The leading :: is needed because this member hides the support function of the same
        // name.
        std::string copy = ::CopyWithVersion(TOLVIN_EXE, m_folder + "/tolvin-" + version, version);
        EXPECT_NE(copy, "");
        return copy;
    }

    std::string m_folder;
};

TEST_F(FileVersion, TheExecutableCarriesItsVersion) {
    EXPECT_EQ(GetFileVersionString(TOLVIN_EXE), "1.0.0.1");
}

TEST_F(FileVersion, CopiesWithOtherVersionsAreRead) {
    EXPECT_EQ(GetFileVersionString(CopyWithVersion("2.10.0.3")), "2.10.0.3");
    EXPECT_EQ(GetFileVersionString(CopyWithVersion("1.0.0.1-a-much-longer-text")),
              "1.0.0.1-a-much-longer-text");
}

TEST_F(FileVersion, MissingFileIsEmptyAndOtherFilesHaveNoVersion) {
    EXPECT_EQ(GetFileVersionString(m_folder + "/nothing-here"), "");
    WriteTextFile(m_folder + "/text", "1.0.0.1\n");
    WriteTextFile(m_folder + "/empty", "");
    std::string exe = ReadTextFile(TOLVIN_EXE);
    WriteTextFile(m_folder + "/cut", exe.substr(0, exe.size() / 3));
    // The cut file begins like a real executable but ends after a third of it; /proc/self/exe is
    // this test program, and the last path is a folder.
    for (const std::string& path : {m_folder + "/text", m_folder + "/empty", m_folder + "/cut",
                                    std::string("/proc/self/exe"), m_folder}) {
        EXPECT_EQ(GetFileVersionString(path), "None VerSion Supprot") << path;
    }
}

}  // namespace
