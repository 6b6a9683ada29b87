/*
 * Plays short strings of input events into a TouchButtonState and checks the face it ends with and
 * the clicks it reported. Each letter stands for one call on a state object made fresh for each
 * row. The release calls, ButtonUp and KeyUp, return whether a click happened, and the loop adds
 * these up.
 */
#include "uikit/TouchButtonState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// e enter, l leave, i/o move inside/outside, d press, u/U release inside/outside,
// k/K Space pressed/released
struct Sequence {
    const char* name;
    const char* events;
    ButtonFace face;
    int clicks;
};

// A click needs a press first and, with the mouse, a release inside: "edu" gives one, "eu" and
// "edoU" give none.
const Sequence kSequences[] = {
    {"AtRest", "", ButtonFace::Normal, 0},
    {"Hovered", "e", ButtonFace::Hover, 0},
    {"HoveredThenLeft", "el", ButtonFace::Normal, 0},
    {"Held", "ed", ButtonFace::Pressed, 0},
    {"Clicked", "edu", ButtonFace::Hover, 1},
    {"DoubleClickedIsTwoClicks", "edudu", ButtonFace::Hover, 2},
    {"HeldAndDraggedOff", "edo", ButtonFace::Normal, 0},
    {"HeldDraggedOffAndBack", "edoi", ButtonFace::Pressed, 0},
    {"ReleasedOffTheButton", "edoU", ButtonFace::Normal, 0},
    {"HeldAndLeftThroughTheWindowEdge", "edl", ButtonFace::Normal, 0},
    {"ReleaseWithoutPress", "eu", ButtonFace::Hover, 0},
    {"SpaceHeld", "k", ButtonFace::Pressed, 0},
    {"SpacePressed", "kK", ButtonFace::Normal, 1},
    {"SpaceReleasedWithoutPress", "K", ButtonFace::Normal, 0},
    {"SpacePressedUnderTheMouse", "ekK", ButtonFace::Hover, 1},
};

class TouchButtonSequences : public ::testing::TestWithParam<Sequence> {};

TEST_P(TouchButtonSequences, ShowTheFaceAndClickAsExpected) {
    TouchButtonState state;
    int clicks = 0;
    for (const char* e = GetParam().events; *e != 0; ++e) {
        switch (*e) {
            case 'e':
                state.MouseEnter();
                break;
            case 'l':
                state.MouseLeave();
                break;
            case 'i':
                state.MouseMove(true);
                break;
            case 'o':
                state.MouseMove(false);
                break;
            case 'd':
                state.ButtonDown();
                break;
            case 'u':
                clicks += state.ButtonUp(true) ? 1 : 0;
                break;
            case 'U':
                clicks += state.ButtonUp(false) ? 1 : 0;
                break;
            case 'k':
                state.KeyDown();
                break;
            case 'K':
                clicks += state.KeyUp() ? 1 : 0;
                break;
        }
    }
    // Just the final face is compared, so a face in the middle of a sequence needs a shorter row
    // of its own, as "ed" is for "edu".
    EXPECT_EQ(state.Face(), GetParam().face);
    EXPECT_EQ(clicks, GetParam().clicks);
}

// gtest takes these names as part of the test name, so they must be unique and hold no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, TouchButtonSequences, ::testing::ValuesIn(kSequences),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
