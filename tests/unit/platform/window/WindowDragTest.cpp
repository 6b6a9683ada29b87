/*
 * Feeds WindowDrag pointer positions between Begin and End and checks the window corner it answers
 * with, or nullopt when there is nothing to move.
 */
#include "platform/window/WindowDrag.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

TEST(WindowDrag, KeepsThePressesOffsetToTheCorner) {
    WindowDrag drag;
    // The press is 200,200 away from the corner, so a pointer at 320,690 puts the corner at
    // 120,490.
    drag.Begin({300, 700}, {100, 500});
    EXPECT_EQ(drag.Moved({320, 690}), (Point{120, 490}));
    EXPECT_EQ(drag.Moved({250, 710}), (Point{50, 510}));
    // Off the screen's left and top edges too, as a window manager's move goes.
    EXPECT_EQ(drag.Moved({100, 100}), (Point{-100, -100}));
}

TEST(WindowDrag, MovesOnlyWhereTheWindowIsNotYet) {
    WindowDrag drag;
    drag.Begin({10, 10}, {0, 0});
    EXPECT_EQ(drag.Moved({10, 10}), std::nullopt);
    // This answer counts as the window's place from now on, so the same pointer position next
    // gives nullopt.
    EXPECT_EQ(drag.Moved({15, 10}), (Point{5, 0}));
    EXPECT_EQ(drag.Moved({15, 10}), std::nullopt);
}

TEST(WindowDrag, MovesNothingOutsideADrag) {
    WindowDrag drag;
    EXPECT_FALSE(drag.Dragging());
    EXPECT_EQ(drag.Moved({40, 40}), std::nullopt);
    drag.Begin({0, 0}, {0, 0});
    EXPECT_TRUE(drag.Dragging());
    drag.End();
    EXPECT_FALSE(drag.Dragging());
    EXPECT_EQ(drag.Moved({40, 40}), std::nullopt);
}

}  // namespace
