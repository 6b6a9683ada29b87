#include <gtest/gtest.h>

#include "gamepage/GameWndLayout.h"

namespace {

struct PlacementCase {
    Rect host;
    long layout;
    Rect expected;
};

class GameWndPlacementTable : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(GameWndPlacementTable, CoversTheHostOrAllOfItBelowTheBand) {
    EXPECT_EQ(GameWndPlacement(GetParam().host, GetParam().layout), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Hosts, GameWndPlacementTable,
    ::testing::Values(PlacementCase{{0, 0, 800, 600}, 0, {0, 30, 800, 570}},
                      PlacementCase{{0, 0, 800, 600}, 1, {0, 0, 800, 600}},
                      // Only 0 keeps the band free; every other value means the whole area.
                      PlacementCase{{0, 0, 800, 600}, 2, {0, 0, 800, 600}},
                      PlacementCase{{0, 0, 800, 600}, -1, {0, 0, 800, 600}},
                      PlacementCase{{0, 0, 320, 30}, 0, {0, 30, 320, 0}},
                      // A host lower than its band leaves nothing, never a negative height.
                      PlacementCase{{0, 0, 320, 12}, 0, {0, 30, 320, 0}},
                      PlacementCase{{0, 0, 0, 0}, 1, {0, 0, 0, 0}}));

}  // namespace
