/*
 * Runs two functions over tables of named cases. TabStops takes an order of ids and the controls
 * and returns positions in the list of controls, and NextTabStop steps among a number of stops by
 * index. Each table row becomes one test, and its name field serves both as the test's name and,
 * through PrintTo, as the text of the parameter in a failure.
 */
#include "platform/window/TabOrder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

struct StopsCase {
    const char* name;
    std::vector<int> order;
    std::vector<TabCandidate> controls;
    std::vector<int> expectedIds;
};

void PrintTo(const StopsCase& c, std::ostream* out) {
    *out << c.name;
}

// With the order {10, 30, 10} and the controls {30}, {10} the positions are 1 and 0, so the ids
// read 10, 30: the second 10 adds nothing.
const StopsCase kStopsCases[] = {
    {"BindingOrderWithoutAnOrder", {}, {{30}, {10}, {20}}, {30, 10, 20}},
    {"TheOrderFirst", {20, 30, 10}, {{30}, {10}, {20}}, {20, 30, 10}},
    {"UnnamedControlsFollowInBindingOrder", {20}, {{30}, {10}, {20}}, {20, 30, 10}},
    {"HiddenControlsAreNoStops", {20, 10}, {{30, false}, {10}, {20, false}}, {10}},
    {"NamesOfNoControlAreSkipped", {99, 10}, {{30}, {10}}, {10, 30}},
    {"AControlNamedTwiceIsOneStop", {10, 30, 10}, {{30}, {10}}, {10, 30}},
    {"NoControls", {10}, {}, {}},
};

class TabStopsOrder : public ::testing::TestWithParam<StopsCase> {};

TEST_P(TabStopsOrder, FollowTheDescriptionThenTheBinding) {
    const StopsCase& c = GetParam();
    std::vector<int> ids;
    // The result holds indexes into controls, not ids. at() throws on an index past the end, so a
    // wrong position fails the case.
    for (std::size_t position : TabStops(c.order, c.controls))
        ids.push_back(c.controls.at(position).id);
    EXPECT_EQ(ids, c.expectedIds);
}

INSTANTIATE_TEST_SUITE_P(Cases, TabStopsOrder, ::testing::ValuesIn(kStopsCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct MoveCase {
    const char* name;
    std::size_t count;
    // Empty while the focus is on none of the stops.
    std::optional<std::size_t> focused;
    bool forward;
    std::optional<std::size_t> expected;
};

void PrintTo(const MoveCase& c, std::ostream* out) {
    *out << c.name;
}

const MoveCase kMoveCases[] = {
    {"TabToTheNext", 3, 0, true, 1},
    {"TabFromTheLastToTheFirst", 3, 2, true, 0},
    {"TabFromOutsideToTheFirst", 3, std::nullopt, true, 0},
    {"ShiftTabToThePrevious", 3, 2, false, 1},
    {"ShiftTabFromTheFirstToTheLast", 3, 0, false, 2},
    {"ShiftTabFromOutsideToTheLast", 3, std::nullopt, false, 2},
    {"OneStopKeepsTheFocus", 1, 0, true, 0},
    {"NoStops", 0, std::nullopt, true, std::nullopt},
};

class TabMoves : public ::testing::TestWithParam<MoveCase> {};

TEST_P(TabMoves, GoAroundAtEitherEnd) {
    const MoveCase& c = GetParam();
    EXPECT_EQ(NextTabStop(c.count, c.focused, c.forward), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, TabMoves, ::testing::ValuesIn(kMoveCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
