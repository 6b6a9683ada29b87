/*
 * Checks that JoinPath puts exactly one slash between folder and name, whichever of them brings
 * one along, and none after an empty folder.
 */
#include "platform/files/PathParts.h"

#include <gtest/gtest.h>

namespace {

struct JoinCase {
    const char* folder;
    const char* name;
    const char* joined;
};

TEST(PathParts, JoinPutsOneSlashBetween) {
    // A leading slash does not make the name absolute here, unlike with the / operator of
    // std::filesystem::path, which would drop the folder.
    const JoinCase cases[] = {
        {"/home/player/.local/share", "applications", "/home/player/.local/share/applications"},
        {"/home/player/.local/share/QingwTolvin/Tolvin/", "res/update.log",
         "/home/player/.local/share/QingwTolvin/Tolvin/res/update.log"},
        {"/", ".cache", "/.cache"},
        {"", "relative", "relative"},
        {"/home/player/.local/share", "/cache/tmp", "/home/player/.local/share/cache/tmp"},
        {"/home/player/.cache/", "/tmp", "/home/player/.cache/tmp"},
    };
    for (const JoinCase& c : cases)
        EXPECT_EQ(JoinPath(c.folder, c.name), c.joined) << c.folder << " + " << c.name;
}

}  // namespace
