/*
 * Checks the login form's rules that need no window: which addresses count as game addresses,
 * where a key press goes, where the page sits in the form and which pixels of its picture turn
 * transparent. The address and key rules run over tables of cases, and the layout rules on one
 * worked example each.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "login/GameUrl.h"
#include "login/LoginFormLayout.h"
#include "login/LoginKeys.h"

namespace {

struct UrlCase {
    const char* url;
    bool game;
};

class GameUrlCases : public ::testing::TestWithParam<UrlCase> {};

// The mark anywhere, path or query, in exactly its letters.
TEST_P(GameUrlCases, AreTheAddressesThatHoldTheMark) {
    EXPECT_EQ(IsGameUrl(GetParam().url), GetParam().game);
}

// The mark also counts inside a longer word, as in "xplay_gamecodex". A change of case or a hyphen
// for the underscore makes it a different text.
INSTANTIATE_TEST_SUITE_P(Addresses, GameUrlCases,
                         ::testing::Values(UrlCase{"http://portal.example/play_gamecode?server=1", true},
                                           UrlCase{"http://portal.example/enter?next=play_gamecode", true},
                                           UrlCase{"http://portal.example/xplay_gamecodex", true},
                                           UrlCase{"http://portal.example/PLAY_GAMECODE?server=1", false},
                                           UrlCase{"http://portal.example/Play_GameCode", false},
                                           UrlCase{"http://portal.example/play-gamecode", false},
                                           UrlCase{"", false}));

struct KeyCase {
    const char* name;
    // The braces give the key code, then Ctrl, then Shift; flags left out are false.
    KeyMessage key;
    LoginKey where;
};

void PrintTo(const KeyCase& c, std::ostream* out) {
    *out << c.name;
}

class LoginKeyCases : public ::testing::TestWithParam<KeyCase> {};

TEST_P(LoginKeyCases, GoWhereTheFormSends) {
    EXPECT_EQ(ClassifyLoginKey(GetParam().key), GetParam().where);
}

// Enter and Tab reach the page with or without a modifier, but A, C, V and X only with Ctrl.
// Ctrl+Z is not among them and keeps the default handling, while Space and Escape are swallowed.
INSTANTIATE_TEST_SUITE_P(
    Keys, LoginKeyCases,
    ::testing::Values(
        KeyCase{"Enter", {VK_RETURN}, LoginKey::ToPage},
        KeyCase{"CtrlEnter", {VK_RETURN, true}, LoginKey::ToPage}, KeyCase{"Tab", {VK_TAB}, LoginKey::ToPage},
        KeyCase{"ShiftTab", {VK_TAB, false, true}, LoginKey::ToPage},
        KeyCase{"CtrlA", {'A', true}, LoginKey::ToPage}, KeyCase{"CtrlC", {'C', true}, LoginKey::ToPage},
        KeyCase{"CtrlV", {'V', true}, LoginKey::ToPage}, KeyCase{"CtrlX", {'X', true}, LoginKey::ToPage},
        KeyCase{"A", {'A'}, LoginKey::Default}, KeyCase{"C", {'C'}, LoginKey::Default},
        KeyCase{"V", {'V'}, LoginKey::Default}, KeyCase{"X", {'X'}, LoginKey::Default},
        KeyCase{"CtrlZ", {'Z', true}, LoginKey::Default}, KeyCase{"Space", {VK_SPACE}, LoginKey::Swallow},
        KeyCase{"Escape", {VK_ESCAPE}, LoginKey::Swallow}, KeyCase{"F5", {VK_F5}, LoginKey::Default},
        KeyCase{"Unknown", {0}, LoginKey::Default}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return info.param.name; });

TEST(LoginFormLayout, ThePageSitsInsideTheMargins) {
    // The margins are 458 on the left and 212 on top. The right one is 1476 - 458 - 620 = 398 and
    // the bottom one 684 - 212 - 409 = 63.
    EXPECT_EQ(login_form::PageRect({0, 0, 1476, 684}), (Rect{458, 212, 620, 409}));
}

// Only opaque pixels of exactly the key go; a pixel one step off, or half transparent,
// stays. Rows end at the width, not at the stride.
TEST(LoginFormLayout, TheColourKeyBecomesTransparent) {
    const std::uint32_t key = 0xFF00FF00;
    std::vector<std::uint32_t> pixels = {key, 0xFF01FF00, 0x80008000, 0xFF123456, key,
                                         key, key,        0xFF00FE00, key,        key};
    // Width 4, height 2 and stride 5 make indexes 4 and 9 padding: they hold the key and must keep
    // it. Indexes 0, 5, 6 and 8 are cleared to 0, which is fully transparent.
    login_form::ClearColourKey(pixels, 4, 2, 5, login_form::kColourKey);
    EXPECT_EQ(pixels, (std::vector<std::uint32_t>{0, 0xFF01FF00, 0x80008000, 0xFF123456, key, 0, 0,
                                                  0xFF00FE00, 0, key}));
}

}  // namespace
