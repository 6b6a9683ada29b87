/*
 * Plays scripted browser events against PageLoadLogic and compares what it asks of a recording
 * port with what the case expects. The loop turns each step into a call on the logic, which
 * answers through the port, where loads, the pending retry and the count of completed pages build
 * up. Work the logic leaves to the engine is written into the same list as a marker, so its place
 * among the loads is checked too. Steps have to follow the order of a real load: start, then
 * commit or failure, then finish.
 */
#include "platform/web/PageLoadLogic.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

// What the engine is asked to load: an address, or one of our own pages as "page@address".
class RecordingPort : public PageLoadPort {
public:
    void LoadUrl(const std::string& url) override { loads.push_back(url); }
    void LoadHtml(const std::string& html, const std::string& url) override {
        loads.push_back(html + "@" + url);
    }
    // The pause is only noted and no time passes; a case lets the timer run out with a RetryFires
    // step.
    void StartRetryTimer(unsigned milliseconds) override { retryIn = milliseconds; }
    void CancelRetryTimer() override { retryIn.reset(); }
    void PageCompleted() override { ++completed; }

    // Addresses, own pages and engine markers share one list, so a case checks their order as well
    // as their presence.
    std::vector<std::string> loads;
    std::optional<unsigned> retryIn;
    int completed = 0;
};

// Not loaded by the logic: left to the engine's reload, or to the engine's own error page.
constexpr const char* kEngineReload = "(engine reload)";
constexpr const char* kEngineErrorPage = "(engine error page)";

// Navigate is a request from our side, while Click is a navigation the page starts by itself. The
// two Fail steps end in the same call and differ only in the reason they pass.
enum class Do { Navigate, Reload, Click, Start, Commit, Finish, FailNoPage, FailStopped, Die, RetryFires };

// The defaults let a step such as Start stand alone. For Die an empty address has a meaning of its
// own: the engine had none to report.
struct Step {
    Do what;
    // The address asked for or failed; for Die the engine's address of the page.
    std::string url{};
    // For Die: since the view's start.
    std::chrono::seconds at{};
};

// Joins ready-made runs of steps into one flat script. A single step needs its own list, hence the
// double braces: Navigate followed by kLoads gives four steps.
std::vector<Step> Then(std::initializer_list<std::vector<Step>> parts) {
    std::vector<Step> steps;
    for (const std::vector<Step>& part : parts)
        steps.insert(steps.end(), part.begin(), part.end());
    return steps;
}

// The document asked for loads.
const std::vector<Step> kLoads = {{Do::Start}, {Do::Commit}, {Do::Finish}};
// The main document of "a" does not come, its load ends, and the page asked for in its place loads.
const std::vector<Step> kFails = {{Do::Start}, {Do::FailNoPage, "a"}, {Do::Finish},
                                  {Do::Start}, {Do::Commit},          {Do::Finish}};
// Needs a pending timer, so it has to come after a run that ended with a retry planned.
const std::vector<Step> kRetry = {{Do::RetryFires}};

struct Pages {
    // Empty means there is no loading page, and the first navigation goes straight to its address.
    std::string loading;
    bool unreachable;
    bool stopped;
};
// The login form's view, the game page's view, and a view without pages of ours.
const Pages kLogin{"loading", true, true};
const Pages kGame{"", true, true};
// Here a failed load is left to the engine's error page, and a second death within the minute
// loads nothing.
const Pages kPlain{"", false, false};

struct LoadCase {
    const char* name;
    Pages pages;
    std::vector<Step> steps;
    std::vector<std::string> loads;
    // The pause still pending after the last step, not a record of earlier ones; empty once the
    // retry has fired or been cancelled.
    std::optional<unsigned> retryIn;
    // Follows the document in the view, not the last load asked for. After a retry has asked for
    // the address this is still true, because the unreachable page stays until another document
    // arrives.
    bool ownPageShows;
    // Our own pages do not count: a failed load followed by the unreachable page leaves this at 0.
    int completed;
};

TEST(PageLoadLogic, ShowsOwnPagesAndRetries) {
    // kFails names the address "a", so it only fits scripts that navigate there. Pauses double
    // from 1 s, which would make the sixth 32 s; the case with seven failures therefore ends well
    // past the point where the 30 s ceiling holds. Deaths at 5 s and 30 s are 25 s apart and bring
    // the stopped page, while 5 s and 70 s are 65 s apart and bring a second reload.
    const LoadCase cases[] = {
        {"a page loads", kPlain, Then({{{Do::Navigate, "a"}}, kLoads}), {"a"}, {}, false, 1},
        {"the loading page first, the address once it is there",
         kLogin,
         Then({{{Do::Navigate, "a"}}, kLoads}),
         {"loading@a", "a"},
         {},
         true,
         0},
        {"the page after the loading page",
         kLogin,
         Then({{{Do::Navigate, "a"}}, kLoads, kLoads}),
         {"loading@a", "a"},
         {},
         false,
         1},
        {"only the first navigation waits for the loading page",
         kLogin,
         Then({{{Do::Navigate, "a"}}, kLoads, kLoads, {{Do::Navigate, "b"}}}),
         {"loading@a", "a", "b"},
         {},
         false,
         1},
        {"a navigation before the loading page is there goes ahead",
         kLogin,
         Then({{{Do::Navigate, "a"}, {Do::Navigate, "b"}}, kLoads}),
         {"loading@a", "b"},
         {},
         false,
         1},
        {"a click while the loading page is on its way: the next document is the page's",
         kLogin,
         Then({{{Do::Navigate, "a"}, {Do::Click}}, kLoads}),
         {"loading@a"},
         {},
         false,
         1},
        {"a page that does not come: the unreachable page, and a retry after 1 s",
         kGame,
         Then({{{Do::Navigate, "a"}}, kFails}),
         {"a", "unreachable@a"},
         1000u,
         true,
         0},
        {"the retry loads the address",
         kGame,
         Then({{{Do::Navigate, "a"}}, kFails, kRetry}),
         {"a", "unreachable@a", "a"},
         {},
         true,
         0},
        {"each retry pauses twice as long",
         kGame,
         Then({{{Do::Navigate, "a"}}, kFails, kRetry, kFails}),
         {"a", "unreachable@a", "a", "unreachable@a"},
         2000u,
         true,
         0},
        {"the pause stops growing at half a minute",
         kGame,
         Then({{{Do::Navigate, "a"}},
               kFails,
               kRetry,
               kFails,
               kRetry,
               kFails,
               kRetry,
               kFails,
               kRetry,
               kFails,
               kRetry,
               kFails,
               kRetry,
               kFails}),
         {"a", "unreachable@a", "a", "unreachable@a", "a", "unreachable@a", "a", "unreachable@a", "a",
          "unreachable@a", "a", "unreachable@a", "a", "unreachable@a"},
         30000u,
         true,
         0},
        {"a page that comes back starts the pauses over",
         kGame,
         Then({{{Do::Navigate, "a"}}, kFails, kRetry, kLoads, {{Do::Navigate, "a"}}, kFails}),
         {"a", "unreachable@a", "a", "a", "unreachable@a"},
         1000u,
         true,
         1},
        {"a navigation of the page's own takes the place of the pending retry",
         kGame,
         Then({{{Do::Navigate, "a"}}, kFails, {{Do::Click}}, kLoads}),
         {"a", "unreachable@a"},
         {},
         false,
         1},
        {"a navigation stopped on our side is no page that did not come",
         kGame,
         {{Do::Navigate, "a"}, {Do::Start}, {Do::FailStopped, "a"}, {Do::Finish}},
         {"a", kEngineErrorPage},
         {},
         false,
         0},
        {"without an unreachable page the engine shows its own",
         kPlain,
         {{Do::Navigate, "a"}, {Do::Start}, {Do::FailNoPage, "a"}, {Do::Finish}},
         {"a", kEngineErrorPage},
         {},
         false,
         0},
        {"a load that ends before a document committed brings no new document",
         kPlain,
         Then({{{Do::Navigate, "a"}}, kLoads, {{Do::Navigate, "b"}, {Do::Start}, {Do::Finish}}}),
         {"a", "b"},
         {},
         false,
         1},
        {"a web process that dies: the page loads again",
         kGame,
         Then({{{Do::Navigate, "a"}}, kLoads, {{Do::Die, "a", 5s}}, kLoads}),
         {"a", "a"},
         {},
         false,
         2},
        {"dead again within a minute of the reload: the stopped page",
         kGame,
         Then({{{Do::Navigate, "a"}}, kLoads, {{Do::Die, "a", 5s}}, kLoads, {{Do::Die, "a", 30s}}, kLoads}),
         {"a", "a", "stopped@a"},
         {},
         true,
         2},
        {"dead again after a quiet minute: the page loads again",
         kGame,
         Then({{{Do::Navigate, "a"}}, kLoads, {{Do::Die, "a", 5s}}, kLoads, {{Do::Die, "a", 70s}}, kLoads}),
         {"a", "a", "a"},
         {},
         false,
         3},
        {"dead again without a stopped page: the view stays empty",
         kPlain,
         Then({{{Do::Navigate, "a"}}, kLoads, {{Do::Die, "a", 5s}}, kLoads, {{Do::Die, "a", 30s}}}),
         {"a", "a"},
         {},
         false,
         2},
        {"dead under our own page: the address it stands in for comes back, the retry goes",
         kGame,
         Then({{{Do::Navigate, "a"}}, kFails, {{Do::Die, "", 5s}}}),
         {"a", "unreachable@a", "a"},
         {},
         true,
         0},
        {"dead with no address: nothing to bring back", kGame, {{Do::Die, "", 5s}}, {}, {}, false, 0},
        {"a reload under our own page loads the address it stands in for",
         kGame,
         Then({{{Do::Navigate, "a"}}, kFails, {{Do::Reload}}}),
         {"a", "unreachable@a", "a"},
         {},
         true,
         0},
        {"a reload while the loading page is on its way loads the address",
         kLogin,
         Then({{{Do::Navigate, "a"}, {Do::Reload}}, kLoads}),
         {"loading@a", "a"},
         {},
         false,
         1},
        {"a reload of the page is the engine's",
         kGame,
         Then({{{Do::Navigate, "a"}}, kLoads, {{Do::Reload}}}),
         {"a", kEngineReload},
         {},
         false,
         1},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh port and logic for each case, so no pause, address or time of death carries
        // over. The port comes first because the logic reports to it and must not outlive it.
        RecordingPort port;
        // Left as an empty function when the view has no such page, which is how the logic learns
        // to leave the failure to the engine.
        PageLoadLogic::PageFor unreachable;
        if (c.pages.unreachable) unreachable = [](const std::string&) { return std::string("unreachable"); };
        PageLoadLogic::PageFor stopped;
        if (c.pages.stopped) stopped = [](const std::string&) { return std::string("stopped"); };
        PageLoadLogic logic(port, c.pages.loading, unreachable, stopped);
        // A fixed origin instead of the real clock, so a minute between two deaths costs no
        // waiting and comes out the same on each run.
        const WebProcessRecovery::Clock::time_point start{};
        for (const Step& step : c.steps) {
            switch (step.what) {
                case Do::Navigate:
                    logic.Navigate(step.url);
                    break;
                case Do::Reload:
                    // False means the logic loaded nothing itself and the engine should reload;
                    // that happens when the page itself, not one of ours, is in the view.
                    if (!logic.Reload()) port.loads.push_back(kEngineReload);
                    break;
                case Do::Click:
                    logic.UserNavigates();
                    break;
                case Do::Start:
                    logic.Started();
                    break;
                case Do::Commit:
                    logic.Committed();
                    break;
                case Do::Finish:
                    logic.Finished();
                    break;
                case Do::FailNoPage:
                case Do::FailStopped: {
                    const LoadFailure failure =
                        step.what == Do::FailNoPage ? LoadFailure::NoPage : LoadFailure::Stopped;
                    // False leaves the failure to the engine's own error page. True means an own
                    // page was asked for, and its start, commit and finish follow as further
                    // steps.
                    if (!logic.MainDocumentFailed(step.url, failure)) port.loads.push_back(kEngineErrorPage);
                    break;
                }
                case Do::Die:
                    logic.ProcessDied(step.url, start + step.at);
                    break;
                case Do::RetryFires:
                    // A script that fires a retry nobody planned is wrong in itself, so the test
                    // stops here rather than compare results that mean nothing.
                    ASSERT_TRUE(port.retryIn.has_value()) << "no retry to fire";
                    // A timer that has run out is no longer pending. It is cleared before the
                    // call, so that a value found afterwards can only come from a new
                    // StartRetryTimer.
                    port.retryIn.reset();
                    logic.RetryDue();
                    break;
            }
        }
        // Compared only after the last step, so a case that cares about a state in between has to
        // end there; that is why several scripts are beginnings of longer ones.
        EXPECT_EQ(port.loads, c.loads);
        EXPECT_EQ(port.retryIn, c.retryIn);
        EXPECT_EQ(logic.ShowsOwnPage(), c.ownPageShows);
        EXPECT_EQ(port.completed, c.completed);
    }
}

}  // namespace
