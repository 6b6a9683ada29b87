#include "app/StringTable.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

namespace {

struct StringCase {
    unsigned id;
    const char* text;
};

void PrintTo(const StringCase& c, std::ostream* out) {
    *out << c.id;
}

class ShownText : public ::testing::TestWithParam<StringCase> {};

// What the player reads: the windows' titles, the names of the menu entries and the desktop
// entries, the cache-cleaning text.
TEST_P(ShownText, IsTheProgramsOwn) {
    EXPECT_EQ(LoadResString(GetParam().id), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Ids, ShownText,
                         ::testing::Values(StringCase{102, "砚屿"}, StringCase{105, "青梧网"},
                                           StringCase{107, "《砚屿》微端"}, StringCase{109, "卸载-《砚屿》"},
                                           StringCase{116, "缓存清理中，请稍后……"},
                                           StringCase{125, "青梧网"}));

// Every id the program asks for and builds names, folders or addresses from; the build
// settings are checked on their own below.
TEST(StringTable, EveryIdTheProgramUsesHasAText) {
    for (unsigned id :
         {102u, 105u, 107u, 109u, 116u, 117u, 118u, 120u, 124u, 125u, 192u, 197u, 32779u, 32781u})
        EXPECT_FALSE(LoadResString(id).empty()) << id;
}

TEST(StringTable, AnIdTheTableLacksGivesAnEmptyText) {
    for (unsigned id : {0u, 101u, 65535u})
        EXPECT_EQ(LoadResString(id), "") << id;
}

struct SettingCase {
    unsigned id;
    const char* variable;
    const char* configured;
};

const SettingCase kSettings[] = {
    {106, "TOLVIN_REPORT_URL", TOLVIN_SETTING_REPORT_URL},
    {114, "TOLVIN_LOGIN_URL", TOLVIN_SETTING_LOGIN_URL},
    {191, "TOLVIN_VERSION_SERVER", TOLVIN_SETTING_VERSION_SERVER},
};

void PrintTo(const SettingCase& c, std::ostream* out) {
    *out << c.id;
}

class BuildSetting : public ::testing::TestWithParam<SettingCase> {
protected:
    void SetUp() override {
        for (const SettingCase& setting : kSettings)
            unsetenv(setting.variable);
    }
    void TearDown() override { unsetenv(GetParam().variable); }
};

// As the build was configured; the environment's value, when set, wins, and only for its
// own string.
TEST_P(BuildSetting, FollowsItsSettingAndItsOverride) {
    EXPECT_EQ(LoadResString(GetParam().id), GetParam().configured);
    const std::string override = "http://127.0.0.1:40001/override";
    setenv(GetParam().variable, override.c_str(), 1);
    for (const SettingCase& setting : kSettings)
        EXPECT_EQ(LoadResString(setting.id), setting.id == GetParam().id ? override : setting.configured)
            << setting.id;
}

INSTANTIATE_TEST_SUITE_P(Ids, BuildSetting, ::testing::ValuesIn(kSettings));

// The version query is string 191, a slash and string 192: the server's setting has no
// path and no trailing slash.
TEST(StringTable, TheVersionServerIsASchemeAndAHost) {
    unsetenv("TOLVIN_VERSION_SERVER");
    const std::string server = LoadResString(191);
    const std::size_t host = server.find("://");
    ASSERT_NE(host, std::string::npos) << server;
    EXPECT_EQ(server.find('/', host + 3), std::string::npos) << server;
}

}  // namespace
