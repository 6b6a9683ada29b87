/*
 * Checks AtoiValue against a table of texts: leading white space and one sign are accepted,
 * reading stops at the first character that is no digit, and numbers outside int's range become
 * its nearest end.
 */
#include <gtest/gtest.h>

#include "app/AtoiValue.h"

namespace {

struct AtoiCase {
    const char* text;
    int value;
};

void PrintTo(const AtoiCase& c, std::ostream* out) {
    *out << '"' << c.text << '"';
}

class AtoiTable : public ::testing::TestWithParam<AtoiCase> {};

TEST_P(AtoiTable, ReadsLikeTheCRuntime) {
    EXPECT_EQ(AtoiValue(GetParam().text), GetParam().value);
}

// The smallest int is written as -2147483647 - 1 because 2147483648 is itself too large for an
// int.
INSTANTIATE_TEST_SUITE_P(
    Numbers, AtoiTable,
    ::testing::Values(AtoiCase{"", 0}, AtoiCase{"abc", 0}, AtoiCase{"12", 12}, AtoiCase{"  \t\n12", 12},
                      AtoiCase{"+12", 12}, AtoiCase{"-12", -12}, AtoiCase{"--12", 0}, AtoiCase{"+-12", 0},
                      AtoiCase{"- 12", 0}, AtoiCase{"12abc", 12}, AtoiCase{"1.5", 1}, AtoiCase{"007", 7},
                      AtoiCase{"2147483647", 2147483647}, AtoiCase{"2147483648", 2147483647},
                      AtoiCase{"-2147483648", -2147483647 - 1}, AtoiCase{"-2147483649", -2147483647 - 1},
                      AtoiCase{"99999999999999999999999", 2147483647}));

}  // namespace
