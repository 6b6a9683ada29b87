/*
 * Drives WindowStateLogic through scripted sequences of commands and window manager reports, with
 * no real window behind it. The logic sends its requests to a RecordingWindow, which keeps them as
 * strings, and each step of a script is an Action with the flags, requests and normal rectangle
 * expected right after it. State carries over from step to step within a case, so the order of the
 * steps matters; each case starts with a new window and a new logic. The requests are compared as
 * a whole list, which makes their order and the absence of extra ones part of the expectation.
 */
#include "platform/window/WindowStateLogic.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/window/DialogIds.h"

namespace {

// Gives, for example, "300,200 400x300". The expected OnSize entries in the cases are spelled in
// this form, so a change here has to be made there too.
std::string Text(const Rect& r) {
    return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
           std::to_string(r.height);
}

// A window that writes down what the logic asks of it. As a dialog does by default, it hands
// a restore by the window manager back to the logic's default processing, unless the dialog
// keeps it to itself.
class RecordingWindow : public WindowStatePort {
public:
    // Not owned. The logic takes the window in its constructor, so this can be filled in only
    // afterwards, and it must be set before a restore by the window manager is reported.
    WindowStateLogic* logic = nullptr;
    // Set to false by KeepRestore, for a dialog that handles the restore and does not pass it on.
    bool passRestoreOn = true;
    std::vector<std::string> requests;

    void Maximize() override { requests.push_back("maximize"); }
    void Unmaximize() override { requests.push_back("unmaximize"); }
    void Iconify() override { requests.push_back("iconify"); }
    void Deiconify() override { requests.push_back("deiconify"); }
    void SetFullScreen(bool on) override { requests.push_back(on ? "full screen" : "leave full screen"); }
    void Move(Point p) override {
        requests.push_back("move " + std::to_string(p.x) + "," + std::to_string(p.y));
    }
    void Resize(Size s) override {
        requests.push_back("resize " + std::to_string(s.width) + "x" + std::to_string(s.height));
    }
    void FixSize(std::optional<Size> s) override {
        // No size means that the window manager is free to choose one; a size pins the window to
        // it.
        requests.push_back(s ? "fixed " + std::to_string(s->width) + "x" + std::to_string(s->height)
                             : "sized by the window manager");
    }
    // Calls back into the logic while the logic is still handling StateReported. The iconic flag
    // is written down first because it must still be set at this moment: an SC_RESTORE of a window
    // that is maximised and not iconic leaves the maximised state, so with the flag cleared too
    // early, passing the command on would unmaximise a window that was only being brought back
    // from its icon.
    void RestoredByWindowManager() override {
        requests.push_back(std::string("SC_RESTORE to the dialog, ") +
                           (logic->IsIconic() ? "iconic" : "not iconic"));
        if (passRestoreOn) logic->SysCommand(SC_RESTORE);
    }
};

// The four answers of the logic, gathered so that one comparison covers them all and a failure
// prints them together.
struct Flags {
    bool zoomed = false;
    bool iconic = false;
    bool fullScreen = false;
    // True while the window manager decides the size, which in these cases is whenever the window
    // is zoomed or in full screen. Being iconic alone does not set it.
    bool managed = false;
    // Compares field by field, so a flag added to the struct is checked without further work here.
    friend bool operator==(const Flags&, const Flags&) = default;
};

void PrintTo(const Flags& f, std::ostream* out) {
    *out << (f.zoomed ? "zoomed " : "") << (f.iconic ? "iconic " : "") << (f.fullScreen ? "full-screen " : "")
         << (f.managed ? "managed" : "fixed");
}

constexpr Flags kNormal{};
constexpr Flags kZoomed{.zoomed = true, .managed = true};
constexpr Flags kIconic{.iconic = true};
constexpr Flags kZoomedIconic{.zoomed = true, .iconic = true, .managed = true};
constexpr Flags kFullScreen{.fullScreen = true, .managed = true};
constexpr Flags kZoomedFullScreen{.zoomed = true, .fullScreen = true, .managed = true};

// The normal place. It differs from the work area and the monitor in position and size, so that a
// normal rectangle overwritten by a managed one shows up at once.
constexpr Rect kStart{300, 200, 400, 300};
// Narrower than the monitor by 60 on the left and lower by 40, so a maximised size cannot be
// mistaken for a full-screen one.
constexpr Rect kWorkArea{60, 0, 1540, 860};
constexpr Rect kMonitor{0, 0, 1600, 900};

// What the window manager reports: each state is a set of its flags.
constexpr ReportedWindowState kShown{};
constexpr ReportedWindowState kMaximized{.maximized = true};
constexpr ReportedWindowState kIconified{.iconified = true};
constexpr ReportedWindowState kMaximizedIconified{.maximized = true, .iconified = true};
constexpr ReportedWindowState kFullScreenOnly{.fullScreen = true};
constexpr ReportedWindowState kMaximizedFullScreen{.maximized = true, .fullScreen = true};
// Reported when the window is hidden. It carries neither the maximised nor the full-screen flag,
// yet the logic has to keep both states for the next Reshow.
constexpr ReportedWindowState kWithdrawn{.withdrawn = true};

// A step's input, with a text for the failure trace. It gets the window as well as the logic,
// since some actions write a request down themselves or change how the window behaves.
struct Action {
    std::string what;
    std::function<void(WindowStateLogic&, RecordingWindow&)> run;
};

// Any command other than the first two is labelled SC_RESTORE; only the label is affected, the
// command itself is passed as given.
Action Sys(int command) {
    std::string name = command == SC_MAXIMIZE   ? "SC_MAXIMIZE"
                       : command == SC_MINIMIZE ? "SC_MINIMIZE"
                                                : "SC_RESTORE";
    return {name, [command](WindowStateLogic& l, RecordingWindow&) { l.SysCommand(command); }};
}
// Going in from normal frees the size before asking for full screen, and coming out fixes it at
// 400x300 before leaving. From maximised the size is managed already and stays so, hence just the
// one request each way.
Action FullScreen(bool on) {
    return {on ? "full screen on" : "full screen off",
            [on](WindowStateLogic& l, RecordingWindow&) { l.SetFullScreen(on); }};
}
// The logic works on the difference between the two states. A maximised flag that comes or goes
// while the window is in full screen leaves the zoomed flag as it was: the change from maximised
// to full screen only still expects zoomed, and the one from full screen to both does not set it.
Action Reported(ReportedWindowState before, ReportedWindowState now) {
    return {"window manager reports a change",
            [before, now](WindowStateLogic& l, RecordingWindow&) { l.StateReported(before, now); }};
}
// The window manager puts the window at `r`; a new size is written down as the dialog's OnSize.
Action Configured(Rect r) {
    return {"configured to " + Text(r), [r](WindowStateLogic& l, RecordingWindow& w) {
                // Configured returns true when the dialog should hear of a size. The same work
                // area reported twice gives one OnSize, and so does a move that keeps the size.
                if (l.Configured(r)) w.requests.push_back("OnSize " + Text(r));
            }};
}
// Sends the place and then the state the window was hidden in. Hidden while maximised at 60,0 it
// expects "move 60,0" and "maximize", whereas without a Configured to the work area the move goes
// to 300,200. With no window it sends nothing.
Action Reshow() {
    return {"shown again", [](WindowStateLogic& l, RecordingWindow&) { l.Reshow(); }};
}
// Says which state the window really has once it is on the screen. If the state asked for by
// Reshow is missing, it is requested one more time; a later report without it is then accepted,
// and the window turns normal. Until the mapping, a report that drops the state is taken as a
// leftover of the previous one and ignored.
Action Mapped(ReportedWindowState now) {
    return {"mapped", [now](WindowStateLogic& l, RecordingWindow&) { l.Mapped(now); }};
}
// In a managed state this sends no request and leaves the normal rectangle alone. Without a window
// it sends nothing either, but the normal rectangle does move, and a window made later starts
// there.
Action MoveTo(Point p) {
    return {"moved", [p](WindowStateLogic& l, RecordingWindow&) { l.Move(p); }};
}
// Follows the same rule as a move: 1540x860 while zoomed is dropped, so the restore still fixes
// 400x300, while 500x350 after the restore is sent on and becomes the normal size.
Action ResizeTo(Size s) {
    return {"resized", [s](WindowStateLogic& l, RecordingWindow&) { l.Resize(s); }};
}
// Clears the flags but keeps the normal rectangle. Until WindowMade, commands and reports change
// no flag and are not saved up for the next window.
Action WindowGone() {
    return {"window gone", [](WindowStateLogic& l, RecordingWindow&) { l.WindowGone(); }};
}
// Makes the next Configured count as a new size even if it equals the old one: 400x300 at 5,6
// gives an OnSize, and the same size at 7,8 after it gives none, though the normal rectangle moves
// along.
Action WindowMade() {
    return {"window made", [](WindowStateLogic& l, RecordingWindow&) { l.WindowMade(); }};
}
// Changes only the recording window, and for the rest of the case.
Action KeepRestore() {
    return {"the dialog keeps SC_RESTORE to itself",
            [](WindowStateLogic&, RecordingWindow& w) { w.passRestoreOn = false; }};
}

// One step and what holds right after it: the flags, the requests it sent, the normal rect.
struct Step {
    Action action;
    Flags flags;
    std::vector<std::string> requests;
    // Defaults to the start, so a step names a rectangle only where an earlier move, resize or
    // configure has changed it.
    Rect normal = kStart;
};

struct StateCase {
    const char* name;
    // Run in order on one logic; a step's expectation depends on those before it.
    std::vector<Step> steps;
};

void PrintTo(const StateCase& c, std::ostream* out) {
    *out << c.name;
}

// A dialog whose window exists, at kStart, before the first step.
const StateCase kCases[] = {
    {"MaximiseAndRestoreBySysCommand",
     {{Sys(SC_MAXIMIZE), kZoomed, {"sized by the window manager", "maximize"}},
      {Reported(kShown, kMaximized), kZoomed, {}},
      {Configured(kWorkArea), kZoomed, {"OnSize 60,0 1540x860"}},
      {Sys(SC_RESTORE), kNormal, {"fixed 400x300", "unmaximize"}},
      {Reported(kMaximized, kShown), kNormal, {}},
      {Configured(kStart), kNormal, {"OnSize 300,200 400x300"}}}},
    {"MaximisedByTheWindowManagerKeepsTheNormalPlace",
     {{MoveTo({320, 210}), kNormal, {"move 320,210"}, {320, 210, 400, 300}},
      {Reported(kShown, kMaximized), kZoomed, {"sized by the window manager"}, {320, 210, 400, 300}},
      {Configured(kWorkArea), kZoomed, {"OnSize 60,0 1540x860"}, {320, 210, 400, 300}},
      {Reported(kMaximized, kShown), kNormal, {"fixed 400x300"}, {320, 210, 400, 300}}}},
    {"PlacesSetWhileMaximisedWaitAndTheNormalSizeComesBack",
     {{Sys(SC_MAXIMIZE), kZoomed, {"sized by the window manager", "maximize"}},
      {Configured(kWorkArea), kZoomed, {"OnSize 60,0 1540x860"}},
      {MoveTo({kWorkArea.x, kWorkArea.y}), kZoomed, {}},
      {ResizeTo({1540, 860}), kZoomed, {}},
      {Configured(kWorkArea), kZoomed, {}},
      {Sys(SC_RESTORE), kNormal, {"fixed 400x300", "unmaximize"}},
      {Configured(kStart), kNormal, {"OnSize 300,200 400x300"}},
      // Out of the managed state, places go to the window again.
      {ResizeTo({500, 350}), kNormal, {"resize 500x350"}, {300, 200, 500, 350}}}},
    {"RestoreOfANormalWindowDoesNothing", {{Sys(SC_RESTORE), kNormal, {}}}},
    {"MinimisedAndRestoredBySysCommand",
     {{Sys(SC_MINIMIZE), kIconic, {"iconify"}},
      {Reported(kShown, kIconified), kIconic, {}},
      {Sys(SC_RESTORE), kNormal, {"deiconify"}},
      // The dialog heard of its own restore already.
      {Reported(kIconified, kShown), kNormal, {}}}},
    {"RestoredByTheWindowManagerReachesTheDialogOnceWhileIconic",
     {{Sys(SC_MINIMIZE), kIconic, {"iconify"}},
      {Reported(kShown, kIconified), kIconic, {}},
      {Reported(kIconified, kShown), kNormal, {"SC_RESTORE to the dialog, iconic"}}}},
    {"ARestoreTheDialogKeepsToItselfStillEndsTheIconicState",
     {{KeepRestore(), kNormal, {}},
      {Sys(SC_MINIMIZE), kIconic, {"iconify"}},
      {Reported(kShown, kIconified), kIconic, {}},
      {Reported(kIconified, kShown), kNormal, {"SC_RESTORE to the dialog, iconic"}}}},
    {"MinimisedFromMaximisedComesBackMaximised",
     {{Sys(SC_MAXIMIZE), kZoomed, {"sized by the window manager", "maximize"}},
      {Reported(kShown, kMaximized), kZoomed, {}},
      {Sys(SC_MINIMIZE), kZoomedIconic, {"iconify"}},
      {Reported(kMaximized, kMaximizedIconified), kZoomedIconic, {}},
      {Sys(SC_RESTORE), kZoomed, {"deiconify"}},
      {Reported(kMaximizedIconified, kMaximized), kZoomed, {}},
      // Now a restore leaves the maximised state.
      {Sys(SC_RESTORE), kNormal, {"fixed 400x300", "unmaximize"}}}},
    {"MinimisedFromMaximisedRestoredByTheWindowManager",
     {{Sys(SC_MAXIMIZE), kZoomed, {"sized by the window manager", "maximize"}},
      {Reported(kShown, kMaximized), kZoomed, {}},
      {Sys(SC_MINIMIZE), kZoomedIconic, {"iconify"}},
      {Reported(kMaximized, kMaximizedIconified), kZoomedIconic, {}},
      {Reported(kMaximizedIconified, kMaximized), kZoomed, {"SC_RESTORE to the dialog, iconic"}}}},
    {"FullScreenFromNormalAndBack",
     {{FullScreen(true), kFullScreen, {"sized by the window manager", "full screen"}},
      {Reported(kShown, kFullScreenOnly), kFullScreen, {}},
      {Configured(kMonitor), kFullScreen, {"OnSize 0,0 1600x900"}},
      {FullScreen(false), kNormal, {"fixed 400x300", "leave full screen"}},
      {Reported(kFullScreenOnly, kShown), kNormal, {}}}},
    {"FullScreenFromMaximisedLeavesForMaximised",
     {{Sys(SC_MAXIMIZE), kZoomed, {"sized by the window manager", "maximize"}},
      {Reported(kShown, kMaximized), kZoomed, {}},
      {FullScreen(true), kZoomedFullScreen, {"full screen"}},
      // The window manager drops the maximised state while full screen, and gives it back.
      {Reported(kMaximized, kFullScreenOnly), kZoomedFullScreen, {}},
      {FullScreen(false), kZoomed, {"leave full screen"}},
      {Reported(kFullScreenOnly, kMaximized), kZoomed, {}},
      {Sys(SC_RESTORE), kNormal, {"fixed 400x300", "unmaximize"}}}},
    {"FullScreenThatTheWindowManagerEnds",
     {{FullScreen(true), kFullScreen, {"sized by the window manager", "full screen"}},
      {Reported(kShown, kFullScreenOnly), kFullScreen, {}},
      {Reported(kFullScreenOnly, kShown), kNormal, {"fixed 400x300"}}}},
    {"MaximisedWhileFullScreenByTheWindowManager",
     {{FullScreen(true), kFullScreen, {"sized by the window manager", "full screen"}},
      {Reported(kFullScreenOnly, kMaximizedFullScreen), kFullScreen, {}},
      {Reported(kMaximizedFullScreen, kMaximized), kNormal, {"fixed 400x300"}}}},
    {"HiddenMaximisedComesBackMaximisedAtItsPlace",
     {{Sys(SC_MAXIMIZE), kZoomed, {"sized by the window manager", "maximize"}},
      {Reported(kShown, kMaximized), kZoomed, {}},
      {Configured(kWorkArea), kZoomed, {"OnSize 60,0 1540x860"}},
      {Reported(kMaximized, kWithdrawn), kZoomed, {}},
      {Reshow(), kZoomed, {"move 60,0", "maximize"}}}},
    {"AReportOfTheLastMappingDoesNotUndoTheStateItComesBackIn",
     {{Sys(SC_MAXIMIZE), kZoomed, {"sized by the window manager", "maximize"}},
      {Reported(kShown, kMaximized), kZoomed, {}},
      {Reported(kMaximized, kWithdrawn), kZoomed, {}},
      {Reshow(), kZoomed, {"move 300,200", "maximize"}},
      {Reported(kMaximized, kShown), kZoomed, {}},
      {Mapped(kMaximized), kZoomed, {}},
      {Reported(kShown, kMaximized), kZoomed, {}},
      {Reported(kMaximized, kShown), kNormal, {"fixed 400x300"}}}},
    {"AWindowMappedWithoutItsStateIsAskedAgainOnce",
     {{Sys(SC_MAXIMIZE), kZoomed, {"sized by the window manager", "maximize"}},
      {Reported(kShown, kMaximized), kZoomed, {}},
      {Reported(kMaximized, kWithdrawn), kZoomed, {}},
      {Reshow(), kZoomed, {"move 300,200", "maximize"}},
      {Mapped(kShown), kZoomed, {"maximize"}},
      {Reported(kShown, kMaximized), kZoomed, {}}}},
    {"AWindowManagerThatKeepsRefusingHasTheLastWord",
     {{FullScreen(true), kFullScreen, {"sized by the window manager", "full screen"}},
      {Reported(kShown, kFullScreenOnly), kFullScreen, {}},
      {Reported(kFullScreenOnly, kWithdrawn), kFullScreen, {}},
      {Reshow(), kFullScreen, {"move 300,200", "full screen"}},
      {Mapped(kShown), kFullScreen, {"full screen"}},
      {Reported(kFullScreenOnly, kShown), kNormal, {"fixed 400x300"}}}},
    {"HiddenInFullScreenComesBackInFullScreen",
     {{FullScreen(true), kFullScreen, {"sized by the window manager", "full screen"}},
      {Reported(kShown, kFullScreenOnly), kFullScreen, {}},
      {Reported(kFullScreenOnly, kWithdrawn), kFullScreen, {}},
      {Reshow(), kFullScreen, {"move 300,200", "full screen"}}}},
    {"HiddenNormalComesBackAtItsPlace",
     {{MoveTo({10, 20}), kNormal, {"move 10,20"}, {10, 20, 400, 300}},
      {Reported(kShown, kWithdrawn), kNormal, {}, {10, 20, 400, 300}},
      {Reshow(), kNormal, {"move 10,20"}, {10, 20, 400, 300}}}},
    {"ANewWindowStartsNormalAtTheNormalPlaceAndNothingWaitsForAWindow",
     {{Sys(SC_MAXIMIZE), kZoomed, {"sized by the window manager", "maximize"}},
      {Configured(kWorkArea), kZoomed, {"OnSize 60,0 1540x860"}},
      {WindowGone(), kNormal, {}},
      {Sys(SC_MAXIMIZE), kNormal, {}},
      {FullScreen(true), kNormal, {}},
      {Reported(kShown, kMaximized), kNormal, {}},
      {MoveTo({5, 6}), kNormal, {}, {5, 6, 400, 300}},
      {Reshow(), kNormal, {}, {5, 6, 400, 300}},
      {WindowMade(), kNormal, {}, {5, 6, 400, 300}},
      // The new window hears of its size, the same as the old window had or not.
      {Configured({5, 6, 400, 300}), kNormal, {"OnSize 5,6 400x300"}, {5, 6, 400, 300}},
      {Configured({7, 8, 400, 300}), kNormal, {}, {7, 8, 400, 300}}}},
};

// In the first case SC_MAXIMIZE sets zoomed at once, without waiting for the window manager, so
// the report that confirms it expects no request. The configure to 60,0 1540x860 then gives an
// OnSize while the normal rectangle stays 300,200 400x300, and it is from there that SC_RESTORE
// takes the size for "fixed 400x300".
class WindowStates : public ::testing::TestWithParam<StateCase> {};

TEST_P(WindowStates, FollowCommandsAndTheWindowManagerStepByStep) {
    RecordingWindow window;
    WindowStateLogic logic(window, {kStart.width, kStart.height});
    // Done before the first step, because a reported restore reaches the window's callback, which
    // reads this pointer.
    window.logic = &logic;
    // The constructor gets only a size, so the position is set here. It comes before WindowMade
    // and therefore becomes the normal place without a request to a window.
    logic.Move({kStart.x, kStart.y});
    logic.WindowMade();
    for (const Step& step : GetParam().steps) {
        // Names the step in a failure, as all steps share the checks below.
        SCOPED_TRACE("after " + step.action.what);
        // Leaves only what this step sends, with nothing from the setup or the previous step.
        window.requests.clear();
        step.action.run(logic, window);
        Flags flags{logic.IsZoomed(), logic.IsIconic(), logic.IsFullScreen(), logic.ManagedSize()};
        EXPECT_EQ(flags, step.flags);
        EXPECT_EQ(window.requests, step.requests);
        EXPECT_EQ(Text(logic.NormalRect()), Text(step.normal));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, WindowStates, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
