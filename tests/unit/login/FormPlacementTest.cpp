#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "login/FormPlacement.h"

namespace {

// One event of the form's placement: the form asked for the shell's corner as read then
// (`report` false), or the window manager reported the form at `form` with the shell at
// `corner` and the form asks again or not (as the form does, for the corner read then).
struct Step {
    bool report;
    Point form;
    Point corner;
    bool asksAgain;
};

Step Asks(Point corner) {
    return {false, {}, corner, false};
}

Step Reported(Point form, Point corner, bool asksAgain) {
    return {true, form, corner, asksAgain};
}

struct PlacementCase {
    const char* name;
    std::vector<Step> steps;
};

constexpr Point kShell{212, 108};
constexpr Point kPushed{124, 108};

TEST(FormPlacement, FollowsTheShellAndGivesWayToAWindowManagerThatInsists) {
    const std::vector<PlacementCase> cases = {
        {"at the corner at once", {Asks(kShell), Reported(kShell, kShell, false)}},
        {"pushed onto the screen, put back",
         {Asks(kShell), Reported(kPushed, kShell, true), Reported(kShell, kShell, false)}},
        {"pushed again: the window manager gets its way",
         {Asks(kShell), Reported(kPushed, kShell, true), Reported(kPushed, kShell, false),
          Reported(kPushed, kShell, false)}},
        // The shell read at the root's corner while the window manager still placed it, after
        // the form had already been put back once to the shell's real corner.
        {"asked for a corner the shell has left, after its put-back",
         {Asks(kShell), Reported(kPushed, kShell, true), Asks({0, 0}), Reported({0, 0}, kShell, true),
          Reported(kShell, kShell, false)}},
        {"asked for a corner read half-way, before the shell was placed",
         {Asks({212, 0}), Reported({212, 0}, kShell, true), Reported(kShell, kShell, false)}},
        {"a moved shell gets a put-back of its own",
         {Asks(kShell), Reported(kPushed, kShell, true), Reported(kPushed, kShell, false), Asks({300, 200}),
          Reported({124, 200}, {300, 200}, true), Reported({124, 200}, {300, 200}, false)}},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.name);
        FormPlacement placement;
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            const Step& step = c.steps[i];
            if (!step.report) {
                placement.Ask(step.corner);
                continue;
            }
            const bool again = placement.AsksAgain(step.form, step.corner);
            EXPECT_EQ(again, step.asksAgain) << "step " << i;
            if (again) {
                EXPECT_EQ(placement.Ask(step.corner), step.corner);
            }
        }
    }
}

}  // namespace
