#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "install/InstallLayout.h"
#include "support/LocalHttpServer.h"
#include "support/Paths.h"

// A clean account in the temporary home for every test, a local server that counts
// first-start reports (string 106 points at it), and copies of the real executable.
class InstallFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A copy of the executable named "tolvin" in `folder` (below the temporary home)
    // whose version record says `version`.
    std::string Program(const std::string& folder, const std::string& version);

    std::string DesktopEntry() const { return JoinPath(m_layout.desktopFolder, m_layout.desktopEntryName); }
    std::string MenuEntry() const { return JoinPath(m_layout.menuGroup, m_layout.menuEntryName); }
    std::string UninstallEntry() const { return JoinPath(m_layout.menuGroup, m_layout.uninstallEntryName); }
    std::string Installed() const { return JoinPath(m_layout.installFolder, "tolvin"); }
    std::string ProfileFile() const { return JoinPath(m_layout.profileFolder, "tolvin.ini"); }
    std::string TrashFiles() const;

    InstallLayout m_layout;
    LocalServer m_server;
    std::atomic<int> m_reports{0};
    std::string m_programs;  // where the copies of the executable are made
};

// Everything below the temporary home's data, config, desktop and machine folders goes.
void CleanAccount();
