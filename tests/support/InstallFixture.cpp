/*
 * Gives each install test empty account folders, a folder for program copies and a local server
 * that counts reports. SetUp puts the server's address into the environment, where programs
 * started later find it; TearDown removes that variable, the copies and whatever the test left in
 * the account.
 */
#include "support/InstallFixture.h"

#include <stdlib.h>

#include <filesystem>

#include "platform/files/ShellFolders.h"
#include "support/Paths.h"
#include "support/TempHome.h"
#include "support/VersionedCopy.h"

namespace fs = std::filesystem;

void CleanAccount() {
    for (const std::string& folder :
         {UserDataFolder(), UserConfigFolder(), DesktopFolder(), MachineEntryFolder()}) {
        RemoveTree(folder);
        fs::create_directories(folder);
    }
}

void InstallFixture::SetUp() {
    CleanAccount();
    m_layout = MakeInstallLayout(CurrentBaseFolders());
    m_programs = MakeTempFolder("programs");
    m_server.Server().Get("/report", [this](const httplib::Request&, httplib::Response& res) {
        // Runs on the server's thread, hence the atomic counter.
        ++m_reports;
        res.set_content("ok", "text/plain");
    });
    setenv("TOLVIN_REPORT_URL", m_server.Url("/report").c_str(), 1);
    // Keeps a proxy set in the environment from receiving the loopback requests.
    setenv("no_proxy", "127.0.0.1", 1);
}

void InstallFixture::TearDown() {
    unsetenv("TOLVIN_REPORT_URL");
    RemoveTree(m_programs);
    CleanAccount();
}

std::string InstallFixture::Program(const std::string& folder, const std::string& version) {
    std::string copy = CopyWithVersion(TOLVIN_EXE, JoinPath(JoinPath(m_programs, folder), "tolvin"), version);
    // A failure is recorded but does not stop the test, and the caller then gets the empty path.
    EXPECT_NE(copy, "") << "objcopy could not write the version record";
    return copy;
}

std::string InstallFixture::TrashFiles() const {
    return JoinPath(UserDataFolder(), "Trash/files");
}
