/*
 * Feeds times of death to a fresh WebProcessRecovery in each case and compares its answers, Reload
 * or Wait, in order. The object remembers its last reload between calls, so the deaths are given
 * in rising time.
 */
#include "platform/web/WebProcessRecovery.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace std::chrono_literals;
using Step = WebProcessRecovery::Step;

struct DeathsCase {
    const char* name;
    std::vector<std::chrono::seconds> deaths;  // since the view's start
    std::vector<Step> steps;
};

// A page reloads after a death, but never twice within a minute of its last reload.
TEST(WebProcessRecovery, ReloadsOnceAMinuteAtMost) {
    // Exactly 60 s is enough: 5 s and 65 s give two reloads, 0 s and 59 s only one. In the last
    // case 61 s is just 11 s after the second death, but the minute runs from the reload at 0 s.
    const DeathsCase cases[] = {
        {"one death", {5s}, {Step::Reload}},
        {"again soon after the reload", {5s, 20s}, {Step::Reload, Step::Wait}},
        {"a third time soon after", {5s, 20s, 30s}, {Step::Reload, Step::Wait, Step::Wait}},
        {"again after a quiet minute", {5s, 65s}, {Step::Reload, Step::Reload}},
        {"just inside the minute", {0s, 59s}, {Step::Reload, Step::Wait}},
        {"a wait does not start the minute anew", {0s, 50s, 61s}, {Step::Reload, Step::Wait, Step::Reload}},
    };
    for (const DeathsCase& c : cases) {
        SCOPED_TRACE(c.name);
        WebProcessRecovery recovery;
        const WebProcessRecovery::Clock::time_point start{};
        std::vector<Step> steps;
        for (std::chrono::seconds at : c.deaths)
            steps.push_back(recovery.Died(start + at));
        EXPECT_EQ(steps, c.steps);
    }
}

}  // namespace
