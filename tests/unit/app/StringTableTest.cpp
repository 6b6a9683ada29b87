#include "app/StringTable.h"

#include <gtest/gtest.h>
#include <stdlib.h>

namespace {

struct StringCase {
    unsigned id;
    const char* text;
};

void PrintTo(const StringCase& c, std::ostream* out) {
    *out << c.id;
}

class StringTable : public ::testing::TestWithParam<StringCase> {};

TEST_P(StringTable, HoldsTheTextOfEachId) {
    EXPECT_EQ(LoadResString(GetParam().id), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Ids, StringTable,
    ::testing::Values(StringCase{102, "砚屿"}, StringCase{105, "青梧网"}, StringCase{106, ""},
                      StringCase{107, "《砚屿》微端"}, StringCase{109, "卸载-《砚屿》"},
                      StringCase{116, "缓存清理中，请稍后……"}, StringCase{117, "tolvin"},
                      StringCase{118, "/qingwtolvintmp"}, StringCase{119, "/tolvin/"},
                      StringCase{120, "/cache/qingwtolvintmpu"}, StringCase{124, "qingw"},
                      StringCase{125, "青梧网"}, StringCase{192, "getClientVersion.php?p=9211&g=orvane&v="},
                      StringCase{197, "res//systemset.ini"}, StringCase{500, ""},
                      StringCase{32779, "青梧网《砚屿》"}, StringCase{32780, "1"}, StringCase{32781, "1"},
                      // absent ids
                      StringCase{0, ""}, StringCase{101, ""}, StringCase{65535, ""}));

TEST(StringTablePortal, AddressesArePlainHttpAndCanBeOverridden) {
    unsetenv("TOLVIN_LOGIN_URL");
    unsetenv("TOLVIN_VERSION_SERVER");
    std::string login = LoadResString(114);
    std::string server = LoadResString(191);
    EXPECT_EQ(login.rfind("http://", 0), 0u);
    EXPECT_TRUE(login.ends_with("/client/gamecode/tolvin/")) << login;
    EXPECT_EQ(server.rfind("http://", 0), 0u);
    EXPECT_EQ(server.find('/', 7), std::string::npos) << "no path, no trailing slash: " << server;

    setenv("TOLVIN_LOGIN_URL", "http://127.0.0.1:40001/client/gamecode/tolvin/", 1);
    setenv("TOLVIN_VERSION_SERVER", "http://127.0.0.1:40001", 1);
    setenv("TOLVIN_REPORT_URL", "http://127.0.0.1:40001/report", 1);
    EXPECT_EQ(LoadResString(114), "http://127.0.0.1:40001/client/gamecode/tolvin/");
    EXPECT_EQ(LoadResString(191), "http://127.0.0.1:40001");
    EXPECT_EQ(LoadResString(106), "http://127.0.0.1:40001/report");
    EXPECT_EQ(LoadResString(117), "tolvin");
    unsetenv("TOLVIN_LOGIN_URL");
    unsetenv("TOLVIN_VERSION_SERVER");
    unsetenv("TOLVIN_REPORT_URL");
}

}  // namespace
