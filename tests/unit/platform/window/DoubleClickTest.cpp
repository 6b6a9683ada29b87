#include "platform/window/DoubleClick.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

struct Press {
    Click click;
    bool doubleClick;  // expected
};

struct DoubleClickCase {
    const char* name;
    std::vector<Press> presses;
};

void PrintTo(const DoubleClickCase& c, std::ostream* out) {
    *out << c.name;
}

// The toolkit's limits as its defaults are: 400 ms, 5 pixels either way.
const DoubleClickCase kCases[] = {
    {"SecondPressSoonAndClose", {{{1000, {50, 50}}, false}, {{1200, {52, 48}}, true}}},
    {"AtTheLimits", {{{1000, {50, 50}}, false}, {{1400, {55, 45}}, true}}},
    {"TooLate", {{{1000, {50, 50}}, false}, {{1401, {50, 50}}, false}}},
    {"TooFarAcross", {{{1000, {50, 50}}, false}, {{1100, {56, 50}}, false}}},
    {"TooFarDown", {{{1000, {50, 50}}, false}, {{1100, {50, 44}}, false}}},
    // A third press starts the next double click; the fourth ends it.
    {"FourQuickPressesAreTwoDoubleClicks",
     {{{1000, {50, 50}}, false},
      {{1100, {50, 50}}, true},
      {{1200, {50, 50}}, false},
      {{1300, {50, 50}}, true}}},
    // A press that comes too late is the first of the next pair.
    {"LatePressStartsAPair",
     {{{1000, {50, 50}}, false}, {{2000, {50, 50}}, false}, {{2100, {50, 50}}, true}}},
    {"FarPressStartsAPair",
     {{{1000, {50, 50}}, false}, {{1100, {300, 50}}, false}, {{1200, {301, 51}}, true}}},
    // The server's time wraps around after 49 days.
    {"AcrossTheWrapOfTheServerTime", {{{0xFFFFFF00u, {50, 50}}, false}, {{0x40u, {50, 50}}, true}}},
    // A clock that went back is no quick second press.
    {"EarlierTime", {{{1000, {50, 50}}, false}, {{900, {50, 50}}, false}}},
};

class DoubleClicks : public ::testing::TestWithParam<DoubleClickCase> {};

TEST_P(DoubleClicks, AreTwoPressesCloseInTimeAndPlace) {
    std::optional<Click> pending;
    int n = 0;
    for (const Press& press : GetParam().presses) {
        SCOPED_TRACE("press " + std::to_string(++n));
        EXPECT_EQ(IsDoubleClick(pending, press.click, DoubleClickLimits{}), press.doubleClick);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DoubleClicks, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DoubleClickSettings, AreTheLimits) {
    std::optional<Click> pending;
    const DoubleClickLimits slow{.time = 800, .distance = 10};
    EXPECT_FALSE(IsDoubleClick(pending, {1000, {0, 0}}, slow));
    EXPECT_TRUE(IsDoubleClick(pending, {1700, {10, 10}}, slow));
}

}  // namespace
