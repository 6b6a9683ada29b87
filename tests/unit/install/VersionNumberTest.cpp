/*
 * Checks how a dotted version text becomes one int, and that versions are ordered by that int. A
 * table drives the first test, and the second compares pairs directly.
 */
#include "install/VersionNumber.h"

#include <gtest/gtest.h>

namespace {

struct VersionCase {
    const char* text;
    int number;
};

// GoogleTest finds this by argument-dependent lookup and shows the quoted text when a case fails,
// which keeps the empty text visible.
void PrintTo(const VersionCase& c, std::ostream* out) {
    *out << '"' << c.text << '"';
}

class VersionNumbers : public ::testing::TestWithParam<VersionCase> {};

TEST_P(VersionNumbers, DropTheDotsAndReadTheLeadingDigits) {
    EXPECT_EQ(VersionNumber(GetParam().text), GetParam().number);
}

INSTANTIATE_TEST_SUITE_P(Texts, VersionNumbers,
                         ::testing::Values(VersionCase{"1.0.0.12", 10012}, VersionCase{"1.0.0.1", 1001},
                                           VersionCase{"1.0.0.2", 1002}, VersionCase{"1.0.0.0", 1000},
                                           VersionCase{"2.10.0.3", 21003}, VersionCase{"0.0.0.0", 0},
                                           VersionCase{"", 0}, VersionCase{"None VerSion Supprot", 0},
                                           VersionCase{"1.0.0.1-a-much-longer-text", 1001},
                                           VersionCase{"1.0.0.1 beta 2", 1001}, VersionCase{" 1.2", 12},
                                           VersionCase{"v1.2", 0}, VersionCase{"1..2", 12},
                                           VersionCase{"99999.99999.99999", 2147483647}));

// A version that reads 1.0.0.12 is newer than 1.0.0.9 only by these numbers: they
// compare as 10012 and 1009, not as texts.
TEST(VersionNumberOrder, ComparesAsNumbersNotTexts) {
    EXPECT_GT(VersionNumber("1.0.0.12"), VersionNumber("1.0.0.9"));
    EXPECT_LT(VersionNumber("1.0.0.0"), VersionNumber("1.0.0.1"));
}

}  // namespace
