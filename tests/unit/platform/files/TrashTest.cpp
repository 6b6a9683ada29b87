/*
 * Checks moving to the trash, deleting a tree outright and testing a folder for emptiness, on real
 * files in a temporary folder. Each test gets a fresh source folder, and both it and the trash
 * under the user's data folder are removed afterwards, so names left by one test cannot collide
 * with the next.
 */
#include "platform/files/Trash.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/files/ShellFolders.h"
#include "support/TempHome.h"

namespace fs = std::filesystem;

namespace {

class Trash : public ::testing::Test {
protected:
    void SetUp() override { m_folder = MakeTempFolder("trash"); }
    void TearDown() override {
        RemoveTree(m_folder);
        RemoveTree(TrashFolder());
    }
    static std::string TrashFolder() { return UserDataFolder() + "/Trash"; }
    std::string m_folder;
};

TEST_F(Trash, FilesAndFoldersGoToTheUsersTrashWithTheirContents) {
    fs::create_directories(m_folder + "/group/inner");
    WriteTextFile(m_folder + "/group/inner/entry", "kept");
    WriteTextFile(m_folder + "/single", "one");
    EXPECT_TRUE(MoveToTrash(m_folder + "/group"));
    EXPECT_TRUE(MoveToTrash(m_folder + "/single"));
    EXPECT_FALSE(fs::exists(m_folder + "/group"));
    EXPECT_EQ(ReadTextFile(TrashFolder() + "/files/group/inner/entry"), "kept");
    EXPECT_EQ(ReadTextFile(TrashFolder() + "/files/single"), "one");
    // The trash keeps a record for the moved file under info, with the same name plus .trashinfo.
    EXPECT_TRUE(fs::exists(TrashFolder() + "/info/single.trashinfo"));
    EXPECT_FALSE(MoveToTrash(m_folder + "/single")) << "nothing left to move";
}

TEST_F(Trash, DeleteTreeRemovesLinksButNotWhatTheyName) {
    const std::string outside = MakeTempFolder("outside");
    WriteTextFile(outside + "/precious", "keep");
    fs::create_directories(m_folder + "/tree/sub");
    fs::create_directory_symlink(outside, m_folder + "/tree/sub/link");
    EXPECT_TRUE(DeleteTree(m_folder + "/tree"));
    EXPECT_FALSE(fs::exists(m_folder + "/tree"));
    // Following the link would have emptied the outside folder; only the link itself may go.
    EXPECT_EQ(ReadTextFile(outside + "/precious"), "keep");
    EXPECT_FALSE(DeleteTree(m_folder + "/tree"));
    RemoveTree(outside);
}

TEST_F(Trash, EmptyFolders) {
    fs::create_directories(m_folder + "/empty");
    fs::create_directories(m_folder + "/full/sub");
    fs::create_directories(m_folder + "/with-file");
    // A dot file of zero bytes is still enough to make the folder non-empty.
    WriteTextFile(m_folder + "/with-file/.hidden", "");
    EXPECT_TRUE(IsFolderEmpty(m_folder + "/empty"));
    // A folder that does not exist counts as empty.
    EXPECT_TRUE(IsFolderEmpty(m_folder + "/missing"));
    EXPECT_FALSE(IsFolderEmpty(m_folder + "/full"));
    EXPECT_FALSE(IsFolderEmpty(m_folder + "/with-file"));
}

}  // namespace
